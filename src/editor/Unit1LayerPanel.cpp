// The layer panel: the colour and linetype of the layer in the layer box, from the layer table.
#include "editor/Unit1.h"

void TForm1::Edit11Change(TObject*)
{
    // Cleared first, so that a layer not shown never keeps an earlier layer's colour and linetype.
    Edit7->SetText("");
    const TColorButtons color = LayerColorButtons(this);
    ClearColor(color);
    const AnsiString name = Edit11->Text();
    if (name.Trim().IsEmpty() || ListBox1->Items.Count() == 0)
        return;
    const int i = ListBox1->Items.IndexOf(name);
    if (i < 0)
        return;
    Edit7->SetText(ListBox3->Items.Strings(i));
    const AnsiString number = ListBox2->Items.Strings(i).Trim();
    if (number.IsEmpty())
        return;
    ShowColor(this, color, number);
}

void TForm1::Edit11Click(TObject*)
{
    if (Edit11->Text().IsEmpty())
        return;
    StatusBar1->SetSimpleText("");
    if (ListBox1->Items.Count() == 0) {
        SoundBeep();
        StatusBar1->SetSimpleText("レイヤーデータを変更したか又は読込ファイルにレイヤーテーブルがありません！");
        return;
    }
    if (Panel4->Visible()) {
        Panel4->Hide();
        Panel5->Hide();
        return;
    }
    Edit11Change(this);
    Panel5->Show();
    Panel4->Show();
}

void TForm1::Panel5Click(TObject*)
{
    Panel5->Hide();
    Panel4->Hide();
}
