// Line-number jumps and file information.
#include "editor/Unit1.h"

namespace {

// The first data row whose trimmed label equals `label`, or 0.
int FindLabelledRow(TForm1* form, std::string_view label)
{
    for (int r = 1; r <= DataRowCount(form); ++r)
        if (TrimView(form->StringGrid1->CellView(0, r)) == label)
            return r;
    return 0;
}

// Shows row `row` (0: none found) as the selected cell; `asClick` runs the grid click as if the user
// had clicked that cell.
void GoToFoundRow(TForm1* form, int row, bool asClick)
{
    if (row == 0) {
        ReportNotFound(form);
        return;
    }
    form->StatusBar1->SetSimpleText("");
    form->StringGrid1->SetTopRow(row);
    SelectCells(form, row, row, 1, 1);
    if (asClick)
        form->StringGrid1Click(form->StringGrid1);
    ShowSectionOfRow(form, row);
}

} // namespace

bool CheckInteger(TForm1* form, const AnsiString& text)
{
    try {
        StrToInt(text);
        return true;
    } catch (const EConvertError&) {
        SoundBeep();
        form->StatusBar1->SetSimpleText("整数ではありません");
        return false;
    }
}

bool RefusedWithoutFile(TForm1* form)
{
    if (!form->FInputFileName.IsEmpty())
        return false;
    SoundBeep();
    form->StatusBar1->SetSimpleText("ファイルが読み込まれていません！");
    return true;
}

void TForm1::BitBtn2Click(TObject*)
{
    GoToFoundRow(this, FindLabelledRow(this, TrimView(Edit4->Text().view())), true);
}

void TForm1::BitBtn26Click(TObject*)
{
    const AnsiString typed = Edit28->Text().Trim();
    // 64-bit, so that a number near the integer limits finds nothing instead of overflowing.
    const AnsiString label = CheckInteger(this, typed)
                                 ? AnsiString(static_cast<long long>(StrToInt(typed)) - FFirstFileLine + 1)
                                 : typed;
    GoToFoundRow(this, FindLabelledRow(this, label.view()), false);
}

void TForm1::K1Click(TObject*)
{
    if (RefusedWithoutFile(this))
        return;
    if (FSectionName.IsEmpty())
        StatusBar1->SetSimpleText(InputFileText(this));
    else
        StatusBar1->SetSimpleText(InputFileText(this) + " 読込セクション名 = " + FSectionName);
}

void TForm1::Contents1Click(TObject*)
{
    if (RefusedWithoutFile(this))
        return;
    if (FSectionName.IsEmpty()) {
        SoundBeep();
        StatusBar1->SetSimpleText("セクション単位でファイルが読み込まれていません！");
    } else
        StatusBar1->SetSimpleText("TopLine=" + AnsiString(FFirstFileLine) + " BottomLine=" +
                                  AnsiString(FLastFileLine));
}
