// The history window's command, and the entries the editing commands leave in it.
#include "editor/Unit1.h"
#include "windows/Unit4.h"

void TForm1::K2Click(TObject*)
{
    CentreOn(Form4, Form1);
    Form4->Show();
}

int HistoryCount(TForm1*) { return StrToInt(Form4->Edit1->Text()); }

void WriteHistoryEntry(int row, std::string_view lineNo, std::string_view text, std::string_view code)
{
    TStringGrid* grid = Form4->StringGrid1;
    grid->SetCell(0, row, lineNo);
    grid->SetCell(1, row, text);
    grid->SetCell(2, row, code);
}

void MarkRows(TForm1* form, int row, int top, int bottom, bool bulk)
{
    const int last = row + bottom - top;
    form->StringGrid1->ChangeCells([&](GridStore& lines) {
        Form4->StringGrid1->ChangeCells([&](GridStore& history) {
            // Numbers stay numbered rows, the texts move and the codes and the mark repeat: millions of
            // entries cost little more than the texts they hold.
            history.CopyCells(0, lines, 0, top, bottom, row);
            history.CopyCells(1, lines, 1, top, bottom, row, true);
            if (!bulk) {
                history.RepeatText(2, row, last, "E");
            } else {
                history.RepeatText(2, row, last, "Em");
                history.RepeatText(2, row, row, "Es");
                if (last > row)
                    history.RepeatText(2, last, last, "Ee");
            }
        });
        lines.RepeatText(1, top, bottom, DeleteLineMark);
    });
}

void FinishHistoryAppend(TForm1*, int newCount, bool setRowCount)
{
    TStringGrid* grid = Form4->StringGrid1;
    Form4->Edit1->SetText(IntToStr(newCount));
    // The grid's header and one empty row stand for an empty history, so the first entry adds no row.
    if (newCount > 1)
        grid->SetRowCount(setRowCount ? newCount + 1 : grid->RowCount() + 1);
}

void PopHistory(TForm1* form, int m)
{
    const int n = HistoryCount(form);
    const int left = n - m;
    TStringGrid* grid = Form4->StringGrid1;
    Form4->Edit1->SetText(IntToStr(left));
    // Shrinking the grid drops the cells of the rows given up; the empty row of an empty history stays.
    if (left > 0) {
        grid->SetRowCount(left + 1);
        return;
    }
    for (int col = 0; col < 3; ++col)
        grid->SetCell(col, 1, "");
    if (n > 1)
        grid->SetRowCount(2);
}
