// The data sheet command of the main window: the pass over the input file and the sheet it fills.
#include "datasheet/SheetScan.h"
#include "datasheet/Unit2.h"
#include "editor/ByteProgress.h"
#include "editor/LineReader.h"
#include "editor/Unit1.h"
#include "windows/Unit3.h"

// Clears the five check boxes and fourteen edits, and every row below the headers of the four
// table grids. Row 0 keeps its captions. StringGrid8 only has its selection reset, because
// FillEntityCounts rewrites its count cells.
void ResetDataSheet()
{
    for (TCheckBox* box : {Form2->CheckBox1, Form2->CheckBox2, Form2->CheckBox3, Form2->CheckBox4, Form2->CheckBox5})
        box->SetChecked(false);
    for (TEdit* edit : {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5, Form2->Edit6,
                        Form2->Edit7, Form2->Edit8, Form2->Edit9, Form2->Edit10, Form2->Edit11, Form2->Edit12,
                        Form2->Edit13, Form2->Edit14})
        edit->SetText("");
    for (TStringGrid* grid : {Form2->StringGrid2, Form2->StringGrid1, Form2->StringGrid3, Form2->StringGrid7})
        for (int r = 1; r < grid->RowCount(); ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                grid->SetCell(c, r, "");
    for (TStringGrid* grid :
         {Form2->StringGrid2, Form2->StringGrid1, Form2->StringGrid3, Form2->StringGrid7, Form2->StringGrid8})
        grid->SetSelection(TGridRect{1, 1, 1, 1});
    // Six is the row count each grid is built with; ReadEntry grows the grid again, one row per
    // entry.
    for (TStringGrid* grid : {Form2->StringGrid2, Form2->StringGrid1, Form2->StringGrid3, Form2->StringGrid7})
        grid->SetRowCount(6);
}

bool ScanSheet(TSheetScan& scan)
{
    ByteProgress progress(scan.FileSize);
    while (!scan.AtEnd) {
        const long long before = scan.LinesRead;
        ReadSheetPair(scan);
        // Progress moves only when the pair took at least one line, so a read at the end of the
        // file leaves the bar where it was.
        if (scan.LinesRead > before)
            progress.Update(scan.BytesRead);
        if (scan.AtEnd)
            break;
        // Every reader below starts from a pair of code "0", "2" or "9"; most pairs are none of these.
        if (!scan.CodeIs("0") && !scan.CodeIs("2") && !scan.CodeIs("9"))
            continue;
        // The three readers run in this order on the same pair. The first two may read further
        // pairs themselves, so a later reader sees the pair an earlier one stopped on.
        ReadHeaderVariable(scan);
        ReadTableEntry(scan);
        CountEntityPair(scan);
    }
    // A pass that reaches the end still counts as failed when the reader noted a read error.
    return !scan.Reader->Failed();
}

void TForm1::N6Click(TObject*)
{
    if (RefusedDuringLoad(this))
        return;
    // The sheet is emptied before the file check, so a refusal for want of a file still leaves an
    // empty sheet. A refusal during a load returns before this and leaves the sheet untouched.
    ResetDataSheet();
    TSheetScan scan;
    FBytesRead = 0;
    if (RefusedWithoutFile(this))
        return;
    bool read = false;
    try {
        LineReader reader;
        if (!reader.Open(FInputFileName.c_str())) {
            ReportUnreadable(this);
            return;
        }
        // scan.Reader points at the local reader and dangles once the try block ends; the fills
        // below use only the counts the scan kept.
        scan.Reader = &reader;
        scan.FileSize = reader.Size();
        Form3->ProgressBar1->SetPosition(0);
        Form3->SetCaption("データシート用にファイルを読込中です！");
        Form3->Show();
        StatusBar1->SetSimpleText(InputFileText(this));
        Repaint();
        read = ScanSheet(scan);
        // FBytesRead takes the pass's byte count both here and in the handler, so the main window
        // shows how far the pass got even when it was cut short.
        FBytesRead = scan.BytesRead;
    } catch (...) {
        // The file is closed by now; the sheet is not shown.
        FBytesRead = scan.BytesRead;
        Form3->Close();
        throw;
    }
    // On a read error the progress window closes and the file is reported unreadable; the sheet is
    // not filled or shown.
    if (!read) {
        Form3->Close();
        ReportUnreadable(this);
        return;
    }
    FillTableSummary(scan);
    Form2->StatusBar1->SetSimpleText("MaxLineNo = " + IntToStr(scan.LinesRead));
    FillEntityCounts(scan);
    Form3->Close();
    CentreOn(Form2, Form1);
    Form2->Show();
}
