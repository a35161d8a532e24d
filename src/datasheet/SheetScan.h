#pragma once
// One pass of the data sheet over the input file: its working state and the routines that read and
// test its group-code and value pairs.
#include <array>
#include <string>
#include <string_view>

#include "editor/ByteProgress.h"
#include "platform/AnsiString.h"

class LineReader;

// The 32 named entity types and one slot for every other type.
constexpr int kCountSlots = 33;

struct TSheetScan {
    // The current pair, trimmed; a read that finds no line leaves it as it was. Each lies in the reader's
    // buffer, or in its copy below once the reader is to refill.
    std::string_view Code, Value;
    std::string CodeCopy, ValueCopy;
    long long LinesRead = 0;
    bool AtEnd = false;
    long long FileSize = 0;
    long long LineTypeCount = 0, LayerCount = 0, StyleCount = 0, BlockCount = 0;
    bool InBlocks = false, InEntities = false;
    std::array<long long, kCountSlots> BlockCounts{}, EntityCounts{};

    // Bytes read, each line with its line feed and one byte more; the main window's count when the pass ends.
    long long BytesRead = 0;
    LineReader* Reader = nullptr;
    // The pair before the current one was "0"/"SECTION", so a "2" pair now names its section.
    bool AfterSectionStart = false;

    bool CodeIs(std::string_view text) const { return Code == text; }
    bool ValueIs(std::string_view text) const { return Value == text; }
};

// Counts a line as read (its line feed and one byte more) and gives it trimmed.
inline std::string_view ReadSheetLine(TSheetScan& scan, std::string_view line, bool endedInLineFeed)
{
    scan.BytesRead += CountedLineBytes(line, endedInLineFeed);
    return TrimView(line);
}
// Reads the next code line and value line; sets AtEnd when the file has no more lines.
void ReadSheetPair(TSheetScan& scan);

// Empties the data sheet but for its count table.
void ResetDataSheet();
// The cycles of the pass over the open reader, up to the end of the file; false on a read error.
bool ScanSheet(TSheetScan& scan);

void ReadHeaderVariable(TSheetScan& scan);
// A layer colour that is not an integer raises the conversion error.
void ReadTableEntry(TSheetScan& scan);
void FillTableSummary(const TSheetScan& scan);

void CountEntityPair(TSheetScan& scan);
void FillEntityCounts(const TSheetScan& scan);
