// Insert, delete and undo.
#include <algorithm>

#include "editor/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

namespace {

// Rows 1 .. FLineCount: the header row and the blank filler rows are no lines.
bool IsDataRow(TForm1* form, int row) { return row >= 1 && row <= form->FLineCount; }

const char* const kInserting = "行挿入中です！";
const char* const kDeleting = "行削除中です！";

void ShowProgress(const char* caption)
{
    Form3->SetCaption(caption);
    Form3->Show();
}

// Moves the rows below row r by one place, down to open row r or up to close it, renumbers them and
// keeps the grid's row-count rule. The bar ends where moving it once per row would leave it.
void ShiftRows(TForm1* form, int r, bool down)
{
    TStringGrid* grid = form->StringGrid1;
    const long long last = form->FLineCount;
    const long long moved = last - r + 1;
    const long long step = std::max(1LL, (last - r) / 100);
    Form3->ProgressBar1->SetPosition(static_cast<int>((moved + step - 1) / step));
    if (down) {
        grid->InsertRow(r, form->FLineCount);
        ++form->FLineCount;
    } else {
        grid->RemoveRow(r, form->FLineCount);
        // The row that moved up from below the data is never data, whatever it holds.
        grid->SetCell(1, form->FLineCount, "");
        --form->FLineCount;
    }
    grid->SetNumberedRows(form->FLineCount);
    form->Edit1->SetText(AnsiString(form->FLineCount));
    if (down && form->FLineCount >= 21)
        grid->SetRowCount(grid->RowCount() + 1);
    else if (!down && form->FLineCount >= 20)
        grid->SetRowCount(grid->RowCount() - 1);
}

// Insert (an empty row) or delete at the cursor row, recorded as one history entry.
void EditRow(TForm1* form, bool insert)
{
    if (RefusedDuringLoad(form))
        return;
    const int r = form->StringGrid1->Row();
    const int n = HistoryCount(form);
    if (!IsDataRow(form, r))
        return;
    ShowProgress(insert ? kInserting : kDeleting);
    WriteHistoryEntry(n + 1, form->StringGrid1->CellView(0, r), insert ? "" : form->StringGrid1->CellView(1, r),
                      insert ? "I" : "D");
    ShiftRows(form, r, insert);
    FinishHistoryAppend(form, n + 1, false);
    Form3->Close();
    FindSectionStarts(form);
}

bool IsMarkCode(std::string_view code) { return code == "E" || code == "Es" || code == "Em" || code == "Ee"; }

// Undo goes on to the next older entry after these.
bool Chains(std::string_view code) { return code == "Em" || code == "Ee"; }

// Takes back in one pass the marks from history row `row` down whose codes repeat and whose row numbers
// run on with the entries, as a mark leaves them (a bulk mark of millions of rows among them); the first
// entry that is no such mark is left to UndoEntry. Returns how many entries were taken back; `chained`
// then says whether undo goes on below them.
int UndoMarkRun(TForm1* form, int row, bool& chained)
{
    const GridStore& history = Form4->StringGrid1->Store();
    const CellRun* numbers = history.RunAt(0, row);
    if (!numbers || !numbers->numbered)
        return 0;
    // Entry e is about line e + shift; one about a line no longer there is UndoEntry's to pass over.
    const long long shift = numbers->number - numbers->first;
    if (row + shift > form->FLineCount)
        return 0;
    int bottom = row + 1;
    bool goesOn = true;
    while (goesOn && bottom > numbers->first) {
        const CellRun* codes = history.RunAt(2, bottom - 1);
        if (!codes || !IsMarkCode(codes->text))
            break;
        goesOn = Chains(codes->text);
        bottom = goesOn ? std::max(codes->first, numbers->first) : bottom - 1;
    }
    if (bottom > row)
        return 0;
    form->StringGrid1->ChangeCells([&](GridStore& lines) {
        Form4->StringGrid1->ChangeCells([&](GridStore& entries) {
            lines.CopyCells(1, entries, 1, bottom, row, static_cast<int>(bottom + shift), true);
        });
    });
    chained = goesOn;
    return row - bottom + 1;
}

// Takes back history row `row`; an entry whose code undo does not act on is passed over.
void UndoEntry(TForm1* form, int row)
{
    TStringGrid* history = Form4->StringGrid1;
    const std::string_view code = history->CellView(2, row);
    const bool deleted = code == "D", inserted = code == "I";
    if (!deleted && !inserted && !IsMarkCode(code))
        return;
    const int r = StrToInt(history->Cells(0, row));
    // An entry whose row number the user changed to a row that is not there is dropped, not acted on.
    if (r < 1 || r > form->FLineCount + (deleted ? 1 : 0))
        return;
    if (deleted) {
        Form3->ProgressBar1->SetPosition(0);
        ShowProgress(kInserting);
        ShiftRows(form, r, true);
    } else if (inserted) {
        ShowProgress(kDeleting);
        ShiftRows(form, r, false);
    }
    if (!inserted)
        form->StringGrid1->SetCell(1, r, history->CellView(1, row));
    if (deleted || inserted)
        FindSectionStarts(form);
}

} // namespace

void TForm1::Insert1Click(TObject*) { EditRow(this, true); }

void TForm1::Delete1Click(TObject*) { EditRow(this, false); }

void TForm1::Undo1Click(TObject*)
{
    if (RefusedDuringLoad(this))
        return;
    const int n = HistoryCount(this);
    if (n < 1)
        return;
    // A bulk mark goes back in one loop, not one nested undo per row: it may span millions of rows.
    int undone = 0;
    try {
        bool chained = true;
        while (chained && undone < n) {
            const int row = n - undone;
            if (const int taken = UndoMarkRun(this, row, chained); taken > 0) {
                undone += taken;
                continue;
            }
            chained = Chains(Form4->StringGrid1->CellView(2, row));
            UndoEntry(this, row);
            ++undone;
        }
    } catch (...) {
        if (undone > 0)
            PopHistory(this, undone);
        throw;
    }
    PopHistory(this, undone);
    Form3->Close();
}
