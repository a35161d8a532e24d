// The table entries of the data sheet: linetypes, layers, text styles and block definitions.
#include <cstdlib>
#include <initializer_list>

#include "datasheet/SheetScan.h"
#include "datasheet/Unit2.h"
#include "editor/Unit1.h"

namespace {

struct Wanted {
    std::string_view code;
    int column;
};

struct EntryKind {
    std::string_view name;
    long long TSheetScan::*count;
    TStringGrid* TForm2::*grid;
    TCheckBox* TForm2::*box;
    std::initializer_list<Wanted> wanted;
};

// Each kind names its counter, grid and check box by member pointer, and lists the group codes to
// copy with the grid column each lands in.
const EntryKind kEntries[] = {
    {"LTYPE", &TSheetScan::LineTypeCount, &TForm2::StringGrid2, &TForm2::CheckBox1, {{"2", 1}, {"3", 2}}},
    {"LAYER", &TSheetScan::LayerCount, &TForm2::StringGrid1, &TForm2::CheckBox2, {{"2", 1}, {"62", 2}, {"6", 4}}},
    {"STYLE", &TSheetScan::StyleCount, &TForm2::StringGrid3, &TForm2::CheckBox3, {{"2", 1}, {"3", 2}, {"4", 3}}},
    {"BLOCK", &TSheetScan::BlockCount, &TForm2::StringGrid7, &TForm2::CheckBox4, {{"2", 1}, {"70", 2}}},
};

const char* const kColorNames[] = {"1 RED", "2 YELLOW", "3 GREEN", "4 CYAN", "5 BLUE", "6 MAZENTA", "7 WHITE"};

// The colour as read becomes the layer's state and its colour without the sign, 1 to 7 named.
void ShowLayerColor(TStringGrid* grid, int row)
{
    // Example: a read value of -3 gives "OFF" in column 2 and "3 GREEN" in column 3; a value of
    // 256 gives "ON" and "256".
    const long long color = StrToInt(grid->Cells(2, row));
    const long long number = std::llabs(color);
    grid->SetCell(2, row, color < 0 ? "OFF" : "ON");
    if (number >= 1 && number <= 7)
        grid->SetCell(3, row, kColorNames[number - 1]);
    else
        grid->SetCell(3, row, IntToStr(number).view());
}

// The table's end, or the section's where no table closes it (the BLOCKS section).
bool AtTableEnd(const TSheetScan& scan)
{
    return scan.CodeIs("0") && (scan.ValueIs("ENDTAB") || scan.ValueIs("ENDSEC"));
}

void ReadEntry(TSheetScan& scan, const EntryKind& kind)
{
    TStringGrid* grid = Form2->*kind.grid;
    const long long n = ++(scan.*kind.count);
    const int row = static_cast<int>(n);
    grid->SetRowCount(row + 1);
    // Keeps one bit per wanted code; LAYER's three codes give all = 7. Reading stops once every
    // code has been seen, at the table's or section's end, or at the end of the file.
    const unsigned all = (1u << kind.wanted.size()) - 1;
    unsigned found = 0;
    while (found != all) {
        // The end is tested on the current pair before reading on. Only reaching the end ticks the
        // kind's box; finding every code does not.
        if (AtTableEnd(scan)) {
            (Form2->*kind.box)->SetChecked(true);
            break;
        }
        if (scan.AtEnd)
            break;
        ReadSheetPair(scan);
        unsigned bit = 1;
        for (const Wanted& wanted : kind.wanted) {
            if (scan.CodeIs(wanted.code)) {
                // A repeated code overwrites the cell and still counts as a single find.
                grid->SetCell(wanted.column, row, scan.Value);
                found |= bit;
            }
            bit <<= 1;
        }
    }
    // Only layer rows turn the colour read into a state and a colour name.
    if (kind.grid == &TForm2::StringGrid1)
        ShowLayerColor(grid, row);
}

} // namespace

void ReadTableEntry(TSheetScan& scan)
{
    if (!scan.CodeIs("0"))
        return;
    // The code is rechecked for each kind because ReadEntry reads on. The pair it stops on is then
    // compared only with the kinds still to come.
    for (const EntryKind& kind : kEntries)
        if (scan.CodeIs("0") && scan.ValueIs(kind.name))
            ReadEntry(scan, kind);
}

void FillTableSummary(const TSheetScan& scan)
{
    Form2->Edit12->SetText(IntToStr(scan.LineTypeCount));
    Form2->Edit11->SetText(IntToStr(scan.LayerCount));
    Form2->Edit13->SetText(IntToStr(scan.StyleCount));
    Form2->Edit14->SetText(IntToStr(scan.BlockCount));
    const std::pair<TStringGrid*, long long> grids[] = {{Form2->StringGrid1, scan.LayerCount},
                                                        {Form2->StringGrid2, scan.LineTypeCount},
                                                        {Form2->StringGrid3, scan.StyleCount},
                                                        {Form2->StringGrid7, scan.BlockCount}};
    // Column 0 numbers each row from 1 up to its entry count.
    for (const auto& [grid, count] : grids)
        for (long long r = 1; r <= count; ++r)
            grid->SetCell(0, static_cast<int>(r), FormatLineNo(r).view());
}
