// The line and pair reads of the data sheet pass.
#include "datasheet/SheetScan.h"
#include "editor/ByteProgress.h"
#include "editor/LineReader.h"
#include "platform/AnsiString.h"

namespace {

// Reads one line, counted as read, into `text` trimmed.
void ReadInto(TSheetScan& scan, std::string& text)
{
    std::string_view line;
    if (!scan.Reader->Next(line)) {
        scan.AtEnd = true;
        return;
    }
    ++scan.LinesRead;
    scan.BytesRead += CountedLineBytes(line, scan.Reader->EndedInLineFeed());
    text.assign(TrimView(line));
}

} // namespace

void ReadSheetPair(TSheetScan& scan)
{
    scan.AfterSectionStart = scan.CodeIs("0") && scan.ValueIs("SECTION");
    ReadInto(scan, scan.Code);
    ReadInto(scan, scan.Value);
}
