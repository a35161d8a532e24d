// The history window's command, and the entries the editing commands leave in it.
#include "editor/Unit1.h"
#include "windows/Unit4.h"

void TForm1::K2Click(TObject*)
{
    // Shown first: a window's frame, and so its outer size, is known only once it has been shown.
    Form4->Show();
    // Integer division, so the window may stand one pixel off centre.
    Form4->SetLeft(Form1->Left() + (Form1->Width() - Form4->Width()) / 2);
    Form4->SetTop(Form1->Top() + (Form1->Height() - Form4->Height()) / 2);
}

int HistoryCount(TForm1*) { return StrToInt(Form4->Edit1->Text()); }

void AppendHistory(TForm1*, int count, const std::vector<THistoryEntry>& entries, bool setRowCount)
{
    TStringGrid* grid = Form4->StringGrid1;
    int row = count;
    for (const THistoryEntry& entry : entries) {
        ++row;
        grid->SetCell(0, row, entry.LineNo);
        grid->SetCell(1, row, entry.Text);
        grid->SetCell(2, row, entry.Code);
    }
    Form4->Edit1->SetText(IntToStr(row));
    // The grid's header and one empty row stand for an empty history, so the first entry adds no row.
    if (row > 1)
        grid->SetRowCount(setRowCount ? row + 1 : grid->RowCount() + 1);
}

void PopHistory(TForm1* form)
{
    const int n = HistoryCount(form);
    for (int col = 0; col < 3; ++col)
        Form4->StringGrid1->SetCell(col, n, "");
    Form4->Edit1->SetText(IntToStr(n - 1));
    if (n - 1 > 0)
        Form4->StringGrid1->SetRowCount(n);
}
