// Open commands, the load mode and dropped files.
#include <array>

#include "editor/Unit1.h"

namespace {

// The open commands in load-mode order: 1 the whole file, 2 to 7 the sections.
std::array<TMenuItem*, 7> OpenItems(TForm1* form)
{
    return {form->Open1, form->Open2, form->Open3, form->Open4, form->Open5, form->Open6, form->Open7};
}

// The click step after a load takes the cursor row; the load's last message (a cut, a cancel, a file
// that would not open) stays on the status line.
void TakeCursorRowAfterLoad(TForm1* form)
{
    const AnsiString status = form->StatusBar1->SimpleText();
    form->StringGrid1Click(form);
    form->StatusBar1->SetSimpleText(status);
}

void OpenSection(TForm1* form, TMenuItem* item, int mode)
{
    if (RefusedDuringLoad(form))
        return;
    SetLoadMode(form, mode);
    form->StatusBar1->SetSimpleText("");
    form->OpenDialog1->Title = "ﾌｧｲﾙを開く " + item->Caption();
    if (form->OpenDialog1->Execute())
        LoadSection(form, form->OpenDialog1->FileName, item->Caption());
    form->BitBtn0Click(form);
    TakeCursorRowAfterLoad(form);
}

// From the last "." of the name's last path element, the dot included; "" when there is none.
AnsiString Extension(const AnsiString& name)
{
    const std::string& s = name.str();
    const std::size_t dot = s.rfind('.');
    const std::size_t slash = s.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return AnsiString();
    return AnsiString(s.substr(dot));
}

} // namespace

void SetLoadMode(TForm1* form, int mode)
{
    const auto items = OpenItems(form);
    for (TMenuItem* item : items)
        item->SetChecked(false);
    if (mode >= 1 && mode <= static_cast<int>(items.size()))
        items[static_cast<std::size_t>(mode - 1)]->SetChecked(true);
}

void TForm1::Open1Click(TObject*)
{
    if (RefusedDuringLoad(this))
        return;
    SetLoadMode(this, 1);
    OpenDialog1->Title = "ﾌｧｲﾙを開く";
    if (!OpenDialog1->Execute())
        return;
    LoadWholeFile(this, OpenDialog1->FileName);
    BitBtn0Click(this);
    TakeCursorRowAfterLoad(this);
}

void TForm1::Open2Click(TObject*) { OpenSection(this, Open2, 2); }

void TForm1::Open3Click(TObject*) { OpenSection(this, Open3, 3); }

void TForm1::Open4Click(TObject*) { OpenSection(this, Open4, 4); }

void TForm1::Open5Click(TObject*) { OpenSection(this, Open5, 5); }

void TForm1::Open6Click(TObject*) { OpenSection(this, Open6, 6); }

void TForm1::Open7Click(TObject*) { OpenSection(this, Open7, 7); }

void WMDropFiles(TForm1* form, TMessage& message)
{
    const HDROP drop = message.WParam;
    if (RefusedDuringLoad(form)) {
        DragFinish(drop);
        return;
    }
    form->StatusBar1->SetSimpleText("");
    const AnsiString name = DragQueryFile(drop, 0);
    DragFinish(drop);
    if (Extension(name).UpperCase() != ".DXF")
        return;
    const auto items = OpenItems(form);
    if (form->Open1->Checked()) {
        LoadWholeFile(form, name);
    } else {
        for (std::size_t i = 1; i < items.size(); ++i) {
            if (items[i]->Checked()) {
                LoadSection(form, name, items[i]->Caption());
                break;
            }
        }
    }
    SetWholeRange(form);
    ShowCursorRow(form);
}

void TForm1::ComboBox2Exit(TObject*)
{
    try {
        StrToInt(ComboBox2->Text());
    } catch (const EConvertError&) {
        ComboBox2->SetText("10000");
    }
}
