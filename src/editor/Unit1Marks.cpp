// Delete marks on a mouse selection or on a range the program selected.
#include <algorithm>

#include "editor/Unit1.h"

namespace {

// Marks the data rows of the selection when it is of the kind the command takes: a program-made range
// (column 0 only) for a bulk mark, a selection reaching column 1 otherwise.
void MarkSelection(TForm1* form, bool bulk)
{
    if (RefusedDuringLoad(form))
        return;
    if (form->FLineCount == 0)
        return;
    const TGridRect selection = form->StringGrid1->Selection();
    if ((selection.Left == 0 && selection.Right == 0) != bulk)
        return;
    const int n = HistoryCount(form);
    // The header row and blank filler rows are no lines: their entries could never be undone.
    const int top = std::max(selection.Top, 1);
    const int bottom = std::min(selection.Bottom, form->FLineCount);
    if (top > bottom)
        return;
    MarkRows(form, n + 1, top, bottom, bulk);
    FinishHistoryAppend(form, n + bottom - top + 1, true);
}

} // namespace

void TForm1::Delete2Click(TObject*) { MarkSelection(this, false); }

void TForm1::Delete3Click(TObject*) { MarkSelection(this, true); }
