// The line and pair reads of the data sheet pass.
#include "datasheet/SheetScan.h"
#include "editor/ByteProgress.h"
#include "editor/LineReader.h"
#include "platform/AnsiString.h"

namespace {

// Keeps `text` in `copy` unless it lies there already.
void KeepIn(std::string_view& text, std::string& copy)
{
    if (text.data() != copy.data()) {
        copy.assign(text);
        text = copy;
    }
}

// Reads one line, counted as read, into `text` trimmed, in place in the reader's buffer.
void ReadInto(TSheetScan& scan, std::string_view& text)
{
    if (!scan.Reader->NextLineHeld()) {
        KeepIn(scan.Code, scan.CodeCopy);
        KeepIn(scan.Value, scan.ValueCopy);
    }
    std::string_view line;
    if (!scan.Reader->Next(line)) {
        scan.AtEnd = true;
        return;
    }
    ++scan.LinesRead;
    text = ReadSheetLine(scan, line, scan.Reader->EndedInLineFeed());
}

} // namespace

void ReadSheetPair(TSheetScan& scan)
{
    scan.AfterSectionStart = scan.CodeIs("0") && scan.ValueIs("SECTION");
    ReadInto(scan, scan.Code);
    ReadInto(scan, scan.Value);
}
