// The entity counts of the data sheet: per type, in the BLOCKS and in the ENTITIES section.
#include <array>
#include <cstdint>

#include "datasheet/SheetScan.h"
#include "datasheet/Unit2.h"
#include "editor/Unit1.h"

namespace {

// The types of slots 1 to 32; the OLE frames share one slot.
constexpr std::array<std::pair<std::string_view, int>, 34> kTypes = {{
    {"3DFACE", 0},     {"3DSOLID", 1},   {"ARC", 2},       {"ATTDEF", 3},     {"ATTRIB", 4},    {"BODY", 5},
    {"CIRCLE", 6},     {"DIMENSION", 7}, {"ELLIPSE", 8},   {"INSERT", 9},     {"LEADER", 10},   {"LINE", 11},
    {"MLINE", 12},     {"MTEXT", 13},    {"OLEFRAME", 14}, {"OLE1FRAME", 14}, {"OLE2FRAME", 14}, {"POINT", 15},
    {"POLYLINE", 16},  {"RAY", 17},      {"REGION", 18},   {"SEQEND", 19},    {"SHAPE", 20},    {"SOLID", 21},
    {"SPLINE", 22},    {"TEXT", 23},     {"TOLERANCE", 24}, {"TRACE", 25},    {"VERTEX", 26},   {"VIEWPORT", 27},
    {"XLINE", 28},     {"LWPOLYLINE", 29}, {"HATCH", 30},  {"IMAGE", 31},
}};

// An open-addressed table of the type names, so that a value is compared with one name or two.
class TypeTable {
public:
    // Stores each name's index plus one at its hash slot, or at the next free slot after it,
    // wrapping by the mask. Zero marks a free slot. The 34 names fill about a quarter of the 128
    // slots, so probing always finds a free one.
    TypeTable()
    {
        for (std::size_t i = 0; i < kTypes.size(); ++i) {
            std::size_t at = Hash(kTypes[i].first);
            while (entries_[at] != 0)
                at = (at + 1) & kMask;
            entries_[at] = static_cast<std::uint8_t>(i + 1);
        }
    }

    int Slot(std::string_view type) const
    {
        // The table's names run from 3 bytes (ARC, RAY) to 10 (LWPOLYLINE), so any other length
        // goes straight to the last slot, the "other" count. This also keeps Hash from reading an
        // empty string.
        if (type.size() < 3 || type.size() > 10)
            return kCountSlots - 1;
        // Probes from the hash until a free slot ends the search as a miss. The loop always stops,
        // because the table always keeps free slots.
        for (std::size_t at = Hash(type);; at = (at + 1) & kMask) {
            const int entry = entries_[at];
            if (entry == 0)
                return kCountSlots - 1;
            if (type == kTypes[static_cast<std::size_t>(entry - 1)].first)
                return kTypes[static_cast<std::size_t>(entry - 1)].second;
        }
    }

private:
    static constexpr std::size_t kMask = 127;
    static std::size_t Hash(std::string_view s)
    {
        const auto byte = [&s](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(s[i])); };
        // Example: for "ARC", 3*37 + 'A'(65)*11 + 'R'(82)*5 + 'C'(67) = 111 + 715 + 410 + 67 =
        // 1303, and 1303 & 127 = 23.
        return (s.size() * 37 + byte(0) * 11 + byte(s.size() / 2) * 5 + byte(s.size() - 1)) & kMask;
    }

    std::array<std::uint8_t, kMask + 1> entries_{};
};

// Built once during static initialisation; Slot only reads it.
const TypeTable kTypeTable;

void Count(std::array<long long, kCountSlots>& counts, std::string_view value)
{
    // An empty type name is skipped rather than counted as an other type.
    if (!value.empty())
        ++counts[static_cast<std::size_t>(kTypeTable.Slot(value))];
}

// Both flags follow the same rules: a section's own header sets its flag, any "0"/"ENDSEC" clears it.
void TrackSection(TSheetScan& scan, bool& inside, std::string_view name)
{
    if (scan.CodeIs("2") && scan.AfterSectionStart && scan.ValueIs(name))
        inside = true;
    // The closing test runs after the opening test on the same pair, so a single "0"/"ENDSEC" both
    // ends the section and stops the flag from counting it.
    if (inside && scan.CodeIs("0") && scan.ValueIs("ENDSEC"))
        inside = false;
}

} // namespace

void CountEntityPair(TSheetScan& scan)
{
    // Every test wants code "0" or "2".
    if (!scan.CodeIs("0") && !scan.CodeIs("2"))
        return;
    // Tracking comes before counting, so the closing "0"/"ENDSEC" clears the flag and is not
    // counted. A "0"/"BLOCK" pair inside BLOCKS is counted in the other slot; only ENDBLK is left
    // out.
    TrackSection(scan, scan.InBlocks, "BLOCKS");
    if (scan.InBlocks && scan.CodeIs("0") && !scan.ValueIs("ENDBLK"))
        Count(scan.BlockCounts, scan.Value);
    TrackSection(scan, scan.InEntities, "ENTITIES");
    if (scan.InEntities && scan.CodeIs("0"))
        Count(scan.EntityCounts, scan.Value);
}

void FillEntityCounts(const TSheetScan& scan)
{
    TStringGrid* grid = Form2->StringGrid8;
    // Rows 1 to 33 hold the slots and row 34 holds the totals, matching the 34 captions FormCreate
    // writes.
    grid->SetRowCount(kCountSlots + 2);
    long long blocks = 0, entities = 0;
    for (int slot = 0; slot < kCountSlots; ++slot) {
        const long long inBlocks = scan.BlockCounts[static_cast<std::size_t>(slot)];
        const long long inEntities = scan.EntityCounts[static_cast<std::size_t>(slot)];
        grid->SetCell(1, slot + 1, FormatLineNo(inBlocks).view());
        grid->SetCell(2, slot + 1, FormatLineNo(inEntities).view());
        blocks += inBlocks;
        entities += inEntities;
    }
    // The totals include the other slot, so each total is every "0" pair counted in that section.
    grid->SetCell(1, kCountSlots + 1, FormatLineNo(blocks).view());
    grid->SetCell(2, kCountSlots + 1, FormatLineNo(entities).view());
}
