// The line and pair reads of the data sheet pass.
#include "datasheet/SheetScan.h"
#include "editor/LineReader.h"
#include "platform/AnsiString.h"

namespace {

// As TrimView, kept here so that it inlines into the pass's reads.
inline std::string_view Trimmed(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsTrimByte(s[b]))
        ++b;
    while (e > b && IsTrimByte(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace

std::string_view ReadSheetLine(TSheetScan& scan, std::string_view line, bool endedInLineFeed)
{
    scan.BytesRead += static_cast<long long>(line.size()) + (endedInLineFeed ? 1 : 0) + 1;
    return Trimmed(line);
}

namespace {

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
