// The line grid: row numbers, the cursor row, the current range and the two-click range.
#include <algorithm>

#include "editor/Unit1.h"

AnsiString FormatLineNo(long long n) { return AnsiString(LineNumberText(n)); }

void SoundBeep() { MessageBeep(0); }

void SelectCells(TForm1* form, int top, int bottom, int left, int right)
{
    // TGridRect takes left, top, right, bottom, while this function takes its rows first.
    form->StringGrid1->SetSelection(TGridRect{left, top, right, bottom});
}

void SetWholeRange(TForm1* form)
{
    // An empty caption marks "no range", and RadioGroup1Click then does nothing. "*" marks a whole
    // file (FFirstFileLine 0); otherwise the caption is the section's name.
    if (form->FLineCount <= 0) {
        form->RadioGroup1->SetCaption("");
        form->FRangeTop = 0;
        form->FRangeBottom = 0;
        form->Edit21->SetText("");
        form->Edit22->SetText("");
    } else {
        form->RadioGroup1->SetCaption(form->FFirstFileLine == 0 ? AnsiString("*") : form->FSectionName);
        form->FRangeTop = 1;
        form->FRangeBottom = form->FLineCount;
        form->Edit21->SetText(FormatLineNo(1));
        form->Edit22->SetText(FormatLineNo(form->FLineCount));
    }
    form->StringGrid1->SetTopRow(1);
}

void TForm1::BitBtn0Click(TObject*) { SetWholeRange(this); }

namespace {

// The cursor step of a grid click; `withStartRow` also records the row where Next and Last start.
void TakeCursorRow(TForm1* form, bool withStartRow)
{
    // The header and filler rows have empty text: the boxes are cleared and FCursorRow keeps its
    // old row.
    if (form->StringGrid1->CellView(1, form->StringGrid1->Row()).empty()) {
        form->Edit4->SetText("");
        form->Edit28->SetText("");
        return;
    }
    form->FCursorRow = form->StringGrid1->Row();
    form->Edit4->SetText(FormatLineNo(form->FCursorRow));
    if (withStartRow)
        form->Edit3->SetText(AnsiString(form->FCursorRow));
    form->Edit28->SetText(form->FSectionName.IsEmpty()
                              ? AnsiString()
                              : FormatLineNo(static_cast<long long>(form->FCursorRow) + form->FFirstFileLine - 1));
    form->RadioGroup1->SetItemIndex(-1);
}

} // namespace

void ShowCursorRow(TForm1* form) { TakeCursorRow(form, false); }

void TForm1::StringGrid1Click(TObject*)
{
    StatusBar1->SetSimpleText("");
    // A click after a double-click ends the two-click range. Example: an anchor of 500 left from a
    // larger file, with 300 rows now, clamps to 300.
    if (FSelPending != 0) {
        FSelPending = 0;
        // An anchor from before a load may lie beyond the rows held now: keep both ends on data rows.
        if (FLineCount >= 1) {
            const int a = std::clamp(FSelAnchor, 1, FLineCount);
            const int b = std::clamp(StringGrid1->Row(), 1, FLineCount);
            SelectCells(this, a, b, 0, 0);
            RadioGroup1->SetFocus();
            FRangeTop = std::min(a, b);
            FRangeBottom = std::max(a, b);
            Edit21->SetText(FormatLineNo(FRangeTop));
            Edit22->SetText(FormatLineNo(FRangeBottom));
            // "**" marks a range chosen by two clicks.
            RadioGroup1->SetCaption("**");
            return;
        }
    }
    TakeCursorRow(this, true);
}

void TForm1::StringGrid1DblClick(TObject*)
{
    if (FLineCount == 0)
        return;
    const int r = StringGrid1->Row();
    SelectCells(this, r, r, 0, 1);
    FSelPending = 1;
    FSelAnchor = r;
    StatusBar1->SetSimpleText("選択範囲の終了行をクリックしてください！");
}

void TForm1::RadioGroup1Click(TObject*)
{
    if (RadioGroup1->Caption().IsEmpty())
        return;
    // Scrolling matters only when the range spans more than 20 rows. Item 1 shows its last 20
    // rows: a range of 1..100 sets the top row to 81.
    if (FRangeBottom - FRangeTop <= 19)
        return;
    if (RadioGroup1->ItemIndex() == 0)
        StringGrid1->SetTopRow(FRangeTop);
    else if (RadioGroup1->ItemIndex() == 1)
        StringGrid1->SetTopRow(FRangeBottom - 19);
}

void TForm1::Edit1Change(TObject*)
{
    // Edit1 holds the row count text, so FLineCount must be set before Edit1's text changes.
    const bool loaded = FLineCount >= 1;
    for (TBitBtn* button : {BitBtn1, BitBtn2, BitBtn26, BitBtn3, BitBtn4})
        button->SetEnabled(loaded);
}
