// The data sheet's entity counts per type in the BLOCKS and ENTITIES sections.
#include <map>

#include "DataSheetSupport.h"

using DataSheetCountsTest = DataSheetTest;

namespace {

// Builds a BLOCK on layer 0 with the given name and flags 0, then the entities, then ENDBLK.
Pairs Block(const std::string& name, const Pairs& entities)
{
    Pairs pairs = {{"0", "BLOCK"}, {"8", "0"}, {"2", name}, {"70", "0"}};
    pairs.insert(pairs.end(), entities.begin(), entities.end());
    pairs.push_back({"0", "ENDBLK"});
    return pairs;
}

// The nonzero counts of the table by type name, as (BLOCKS, ENTITIES), totals included.
std::map<std::string, std::pair<int, int>> NonZero()
{
    std::map<std::string, std::pair<int, int>> counts;
    // Rows 1 to 34 hold the type names in column 0 and the BLOCKS and ENTITIES counts in columns 1
    // and 2. Rows zero in both columns are left out, so each case lists only the counts it
    // expects.
    for (int r = 1; r <= 34; ++r) {
        const auto row = std::make_pair(StrToInt(Form2->StringGrid8->Cells(1, r)),
                                        StrToInt(Form2->StringGrid8->Cells(2, r)));
        if (row != std::make_pair(0, 0))
            counts[Form2->StringGrid8->Cells(0, r).str()] = row;
    }
    return counts;
}

// The closing pair that most cases append after their sections.
const Pairs kEof = {{"0", "EOF"}};

} // namespace

TEST_F(DataSheetCountsTest, CountsEachTypeInItsSection)
{
    struct Case {
        std::string name;
        Pairs pairs;
        std::map<std::string, std::pair<int, int>> counts;
    };
    const Pairs lineArc = {{"0", "LINE"}, {"8", "0"}, {"0", "ARC"}, {"8", "0"}};
    // In the misspelt case, five entities give a total of four: three go to その他 and one is not
    // counted at all. In the case without ENDSEC for BLOCKS, the BLOCKS count runs on through
    // ENTITIES and OBJECTS. So CIRCLE counts in both columns, and DICTIONARY counts as その他 under
    // BLOCKS.
    const Case cases[] = {
        {"two blocks with a line and an arc",
         Join({Section("BLOCKS", Join({Block("A", lineArc), Block("B", lineArc)})), kEof}),
         {{"LINE", {2, 0}}, {"ARC", {2, 0}}, {"合計", {4, 0}}}},
        {"a polyline of three vertices",
         Join({Section("ENTITIES", {{"0", "POLYLINE"}, {"66", "1"}, {"0", "VERTEX"}, {"0", "VERTEX"}, {"0", "VERTEX"},
                                    {"0", "SEQEND"}}),
               kEof}),
         {{"POLYLINE", {0, 1}}, {"VERTEX", {0, 3}}, {"SEQEND", {0, 1}}, {"合計", {0, 5}}}},
        {"an insert with two attributes",
         Join({Section("ENTITIES", {{"0", "INSERT"}, {"2", "DOOR"}, {"66", "1"}, {"0", "ATTRIB"}, {"0", "ATTRIB"},
                                    {"0", "SEQEND"}}),
               kEof}),
         {{"INSERT", {0, 1}}, {"ATTRIB", {0, 2}}, {"SEQEND", {0, 1}}, {"合計", {0, 4}}}},
        {"the three OLE frames, newer types",
         Join({Section("ENTITIES", {{"0", "OLEFRAME"}, {"0", "OLE1FRAME"}, {"0", "OLE2FRAME"}, {"0", "LWPOLYLINE"},
                                    {"0", "HATCH"}, {"0", "IMAGE"}}),
               kEof}),
         {{"OLEFRAME", {0, 3}}, {"LWPOLYLINE", {0, 1}}, {"HATCH", {0, 1}}, {"IMAGE", {0, 1}}, {"合計", {0, 6}}}},
        {"empty, unknown, lower-case and misspelt types",
         Join({Section("ENTITIES", {{"0", ""}, {"0", "WIPEOUT"}, {"0", "line"}, {"0", "CIRCEL"}, {"0", "CIRCLE"}}),
               kEof}),
         {{"CIRCLE", {0, 1}}, {"その他", {0, 3}}, {"合計", {0, 4}}}},
        {"a BLOCKS section without its end",
         Join({Pairs{{"0", "SECTION"}, {"2", "BLOCKS"}}, Block("A", {{"0", "LINE"}}),
               Section("ENTITIES", {{"0", "CIRCLE"}}), Section("OBJECTS", {{"0", "DICTIONARY"}}), kEof}),
         {{"LINE", {1, 0}}, {"CIRCLE", {1, 1}}, {"その他", {1, 0}}, {"合計", {3, 1}}}},
        {"the last pair without its section's end",
         Pairs{{"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "LINE"}},
         {{"LINE", {0, 1}}, {"合計", {0, 1}}}},
        {"blocks and a layer named after the sections",
         Join({Section("TABLES", {{"0", "TABLE"}, {"2", "BLOCK_RECORD"}, {"0", "BLOCK_RECORD"}, {"2", "BLOCKS"},
                                  {"0", "BLOCK_RECORD"}, {"2", "ENTITIES"}, {"0", "ENDTAB"}}),
               Section("BLOCKS", Join({Block("BLOCKS", {{"0", "LINE"}}), Block("ENTITIES", {{"0", "ARC"}})})),
               Section("ENTITIES", {{"0", "INSERT"}, {"2", "BLOCKS"}, {"0", "INSERT"}, {"2", "ENTITIES"},
                                    {"0", "TEXT"}}),
               kEof}),
         {{"LINE", {1, 0}}, {"ARC", {1, 0}}, {"INSERT", {0, 2}}, {"TEXT", {0, 1}}, {"合計", {2, 3}}}},
        {"a block without its name, last in BLOCKS",
         Join({Section("BLOCKS", Join({Block("A", {{"0", "ARC"}}), Pairs{{"0", "BLOCK"}, {"70", "0"}, {"0", "LINE"},
                                                                          {"0", "ENDBLK"}}})),
               Section("ENTITIES", {{"0", "CIRCLE"}}), kEof}),
         {{"ARC", {1, 0}}, {"CIRCLE", {0, 1}}, {"合計", {1, 1}}}},
    };
    // Each case opens the sheet again, so counts left over from the case before must not remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSheet(Dxf(c.pairs));
        EXPECT_EQ(NonZero(), c.counts);
    }
    // The nameless block is counted, its box checked, and it has swallowed its own LINE only.
    EXPECT_EQ(Form2->Edit14->Text(), "2");
    EXPECT_TRUE(Form2->CheckBox4->Checked());
}

TEST_F(DataSheetCountsTest, NoBlocksSectionGivesZerosAndEveryCountIsWritten)
{
    OpenSheet(Dxf(Join({Section("ENTITIES", {{"0", "LINE"}}), kEof})));
    // A heading row plus the 34 rows read above.
    EXPECT_EQ(Form2->StringGrid8->RowCount(), 35);
    for (int r = 1; r <= 34; ++r)
        EXPECT_EQ(Form2->StringGrid8->Cells(1, r), "       0") << r;
    // The single LINE shows as 1 in the last row's ENTITIES column, while every BLOCKS count stays
    // zero.
    EXPECT_EQ(Form2->StringGrid8->Cells(2, 34), "       1");
}
