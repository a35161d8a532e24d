// The LAYER table pass: three index-aligned lists, one entry per record, from the TABLES section only.
#include "FormsFixture.h"

namespace {

using Lists = std::vector<std::vector<std::string>>; // names, colours, linetypes

// Reads ListBox1, ListBox2 and ListBox3 in that order, so the outer order of a Lists value is
// names, colours, linetypes, and each inner list copies the box's items as plain strings.
Lists LayerLists()
{
    Lists lists;
    for (TListBox* box : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3}) {
        std::vector<std::string> items;
        for (const AnsiString& item : box->Items.Items())
            items.push_back(item.str());
        lists.push_back(items);
    }
    return lists;
}

// Group-code / value pairs, one line each, LF line ends.
std::string Pairs(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += code + "\n" + value + "\n";
    return text;
}

// Cases are built by putting records between these blocks; kTablesEnd closes the LAYER table, the
// TABLES section and the file in one go.
const std::string kTablesStart = Pairs({{"0", "SECTION"}, {"2", "TABLES"}});
const std::string kLayerStart = Pairs({{"0", "TABLE"}, {"2", "LAYER"}, {"70", "2"}});
const std::string kTablesEnd = Pairs({{"0", "ENDTAB"}, {"0", "ENDSEC"}, {"0", "EOF"}});

struct LayerCase {
    const char* what;
    std::string file;
    Lists expected;
};

} // namespace

class LayerTableTest : public FormsTest {
protected:
    // Writes the bytes to a fresh file, points the form at it and runs the pass, so the lists
    // returned belong to that file alone; each case in RecordsAndFiles expects exactly its own
    // entries.
    Lists Read(const std::string& bytes)
    {
        Form1->FInputFileName = WriteFile("layers.dxf", bytes).string();
        ReadLayerTable(Form1);
        return LayerLists();
    }
};

TEST_F(LayerTableTest, FixtureGivesOneEntryPerRecordFromTheLayerTableOnly)
{
    // Codes 6 and 62 also stand in the LTYPE and STYLE tables; blanks surround the third record's lines.
    Form1->FInputFileName = DataPath("sections.dxf");
    // A checked colour button and a shown panel beforehand let the last checks show that the pass
    // unchecks the one and hides the other.
    Form1->RadioButton13->SetChecked(true);
    Form1->Panel4->Show();
    ReadLayerTable(Form1);

    // Colours stay as text, so "-5" keeps its sign rather than being turned into a number.
    EXPECT_EQ(LayerLists(), (Lists{{"0", "WALLS", "DOORS"}, {"7", " ", "-5"}, {"CONTINUOUS", "DASHED", "CONTINUOUS"}}));
    // The reading message is what stays in the status bar after the pass.
    EXPECT_EQ(Status(), "レイヤー情報読込中です！");
    EXPECT_FALSE(Form1->RadioButton13->Checked());
    EXPECT_FALSE(Form1->Panel4->Visible());
    EXPECT_TRUE(beeps.empty());
}

TEST_F(LayerTableTest, RecordsAndFiles)
{
    // A complete record placed next to each faulty one, so its entry "A", "1", "CONTINUOUS" shows
    // which fields the faulty record lost.
    const std::string record0 = Pairs({{"0", "LAYER"}, {"2", "A"}, {"70", "0"}, {"62", "1"}, {"6", "CONTINUOUS"}});
    // A record missing its name or linetype gives an empty string, one missing its colour a single
    // blank; one extra leading line pushes each code onto a value line, so no SECTION is ever
    // seen; records after ENDSEC are not read; a record cut short by the file's end is still
    // listed, with CR LF taken off.
    const LayerCase cases[] = {
        {"no records", kTablesStart + kLayerStart + kTablesEnd, {{}, {}, {}}},
        {"no TABLES section", Pairs({{"0", "SECTION"}, {"2", "ENTITIES"}}) + record0 + kTablesEnd, {{}, {}, {}}},
        {"one extra line at the start", "999\n" + kTablesStart + kLayerStart + record0 + kTablesEnd, {{}, {}, {}}},
        {"record without name", kTablesStart + kLayerStart + Pairs({{"0", "LAYER"}, {"62", "3"}, {"6", "DOT"}}) +
                                    record0 + kTablesEnd,
         {{"", "A"}, {"3", "1"}, {"DOT", "CONTINUOUS"}}},
        {"record without linetype", kTablesStart + kLayerStart + Pairs({{"0", "LAYER"}, {"2", "B"}, {"62", "3"}}) +
                                        record0 + kTablesEnd,
         {{"B", "A"}, {"3", "1"}, {"", "CONTINUOUS"}}},
        {"last record without colour", kTablesStart + kLayerStart + record0 +
                                           Pairs({{"0", "LAYER"}, {"2", "C"}, {"6", "DOT"}}) + kTablesEnd,
         {{"A", "C"}, {"1", " "}, {"CONTINUOUS", "DOT"}}},
        {"section ends inside the table", kTablesStart + kLayerStart + record0 + Pairs({{"0", "ENDSEC"}}) +
                                              Pairs({{"0", "LAYER"}, {"2", "LATE"}}),
         {{"A"}, {"1"}, {"CONTINUOUS"}}},
        {"file ends inside a record, CR LF", "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n0\r\nLAYER\r\n2\r\nZ",
         {{"Z"}, {" "}, {""}}},
    };
    for (const LayerCase& c : cases)
        EXPECT_EQ(Read(c.file), c.expected) << c.what;
}

TEST_F(LayerTableTest, ListsAreEmptiedWhenTheFileCannotBeRead)
{
    // One record goes in first, so the failing reads below have to empty the lists rather than
    // just leave them as they were.
    Read(kTablesStart + kLayerStart + Pairs({{"0", "LAYER"}, {"2", "A"}}) + kTablesEnd);
    ASSERT_EQ(Form1->ListBox1->Items.Count(), 1);

    // Both a missing file and a directory fail to open as a file.
    for (const std::string& name : {(TempDir() / "missing.dxf").string(), TempDir().string()}) {
        Form1->FInputFileName = name;
        ReadLayerTable(Form1);
        EXPECT_EQ(LayerLists(), (Lists{{}, {}, {}})) << name;
    }
    EXPECT_TRUE(beeps.empty());
}

TEST_F(LayerTableTest, PumpsOncePerPairAndStopsAtTheTableEnd)
{
    // Three pairs up to the TABLES name, four more up to ENDTAB; nothing after it is read.
    const std::string file = Pairs({{"0", "SECTION"}, {"2", "HEADER"}, {"2", "TABLES"}}) + kLayerStart +
                             Pairs({{"0", "ENDTAB"}, {"0", "ENDSEC"}}) + std::string(5000, 'x');
    int pumps = 0;
    // The callback gets the running call number, so keeping the last one gives the total.
    OnPump([&](int call) { pumps = call; });
    Read(file);
    // Seven means nothing after the ENDTAB pair was read.
    EXPECT_EQ(pumps, 7);
}
