// Printing the grid's rows, all of them or the range the program selected.
#include <algorithm>

#include "editor/Unit1.h"

namespace {

constexpr int kLeft = 300;
// A shorter page still carries one row line inside it.
constexpr int kMinLinesPerPage = 4;

void PrintRows(TForm1* form, int first, int last)
{
    TPrinter* printer = Printer();
    const int lines = std::max(printer->PageHeight() / kPrintLinePitch, kMinLinesPerPage);
    printer->BeginDoc();
    printer->TextOut(kLeft, kPrintLinePitch, "***** Input File名 = " + form->FInputFileName + " *****");
    int c = 2;
    for (int r = first; r <= last; ++r) {
        if (++c == lines) {
            printer->NewPage();
            c = 3;
        }
        printer->TextOut(kLeft, c * kPrintLinePitch, form->StringGrid1->Cells(0, r) + "  " + form->StringGrid1->Cells(1, r));
    }
    printer->EndDoc();
}

} // namespace

void TForm1::Print1Click(TObject*)
{
    if (RefusedDuringLoad(this))
        return;
    const TGridRect selection = StringGrid1->Selection();
    if (!PrintDialog1->Execute())
        return;
    if (PrintDialog1->PrintRange != TPrintRange::prSelection) {
        PrintRows(this, 1, FLineCount);
        return;
    }
    // Only a range the program made starts in column 0.
    if (selection.Left != 0) {
        SoundBeep();
        StatusBar1->SetSimpleText("選択された行がありません！");
        return;
    }
    PrintRows(this, selection.Top, std::min(selection.Bottom, FLineCount));
}
