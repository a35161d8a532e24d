// The line and pair reads of the data sheet pass.
#include "datasheet/SheetScan.h"
#include "editor/ByteProgress.h"
#include "editor/LineReader.h"
#include "platform/AnsiString.h"

std::string_view ReadSheetLine(TSheetScan& scan, std::string_view line, bool endedInLineFeed)
{
    scan.BytesRead += CountedLineBytes(line, endedInLineFeed);
    return TrimView(line);
}

namespace {

// Reads one line into `text`.
void ReadInto(TSheetScan& scan, std::string& text)
{
    std::string_view line;
    if (!scan.Reader->Next(line)) {
        scan.AtEnd = true;
        return;
    }
    ++scan.LinesRead;
    text.assign(ReadSheetLine(scan, line, scan.Reader->EndedInLineFeed()));
}

} // namespace

void ReadSheetPair(TSheetScan& scan)
{
    scan.AfterSectionStart = scan.CodeIs("0") && scan.ValueIs("SECTION");
    ReadInto(scan, scan.Code);
    ReadInto(scan, scan.Value);
}
