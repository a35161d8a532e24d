// Section loads: finding the header, rows and file lines, the line limit, missing sections and failures.
#include "LoadTestSupport.h"

namespace {

// A HEADER section (file lines 1 to 6), then ENTITIES from file line 7: its header, `body` lines and,
// when `closed`, its ENDSEC pair; the file ends with the EOF pair.
std::string EntitiesFile(int body, bool closed, const std::string& name = "ENTITIES")
{
    std::string text = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\n" + name + "\n";
    for (int i = 1; i <= body; ++i)
        text += " 10\n";
    if (closed)
        text += "0\nENDSEC\n";
    return text + "0\nEOF\n";
}

std::string Reading(const std::string& path, const std::string& section)
{
    // The status shown while a load runs, with the name as shown, so a request for "&BLOCKS" is
    // expected as "BLOCKS".
    return kOpening + path + " 読込セクション名 = " + section;
}

} // namespace

using LoadSectionTest = LoadTest;

TEST_F(LoadSectionTest, SectionsOfTheFixture)
{
    // The ENTITIES header has blanks around "SECTION" and the name; another "entities" section follows.
    const std::string path = DataPath("sections.dxf");
    // A leading "&" is dropped from FSectionName and the status, yet the section is still found;
    // row 4 keeps the blanks the name had in the file.
    const struct {
        const char* name;
        const char* shownName;
        int first, last;
        std::string nameRow; // row 4 as read
    } cases[] = {
        {"HEADER", "HEADER", 3, 12, "HEADER"},
        {"&BLOCKS", "BLOCKS", 81, 86, "BLOCKS"},
        {"ENTITIES", "ENTITIES", 87, 104, " ENTITIES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadSection(Form1, path, c.name);
        // For example ENTITIES: 104 - 87 + 1 = 18 rows.
        const int rows = c.last - c.first + 1;
        EXPECT_EQ(Form1->FLineCount, rows);
        EXPECT_EQ(Form1->Edit1->Text(), std::to_string(rows));
        EXPECT_EQ(Form1->FFirstFileLine, c.first);
        EXPECT_EQ(Form1->FLastFileLine, c.last);
        EXPECT_EQ(Form1->FSectionName, c.shownName);
        EXPECT_EQ(Form1->FCutRow, 0);
        EXPECT_EQ(Rows(1, 4), (std::vector<std::string>{"0", "SECTION", "2", c.nameRow}));
        EXPECT_EQ(Cell(1, rows), "ENDSEC");
        // Column 0 holds each row's number in the FormatLineNo form.
        EXPECT_EQ(Cell(0, rows), FormatLineNo(rows).str());
        EXPECT_TRUE(BlankAfter(rows));
        // A short section still leaves 21 grid rows, a fixed row plus 20.
        EXPECT_EQ(Form1->StringGrid1->RowCount(), 21);
        EXPECT_EQ(Status(), Reading(path, c.shownName));
        EXPECT_TRUE(beeps.empty());
        EXPECT_TRUE(Form1->Edit28->Visible() && Form1->Label16->Visible() && Form1->BitBtn26->Visible());
        // The section load also runs the LAYER pass, which fills the fixture's three layers.
        EXPECT_EQ(Form1->ListBox1->Items.Count(), 3);
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 0);
        EXPECT_TRUE(Form1->Save1->Enabled());
        EXPECT_FALSE(Form3->Visible());
    }
    // The grid now holds ENTITIES; its first entity pair is kept as read, with its blanks.
    EXPECT_EQ(Rows(5, 6), (std::vector<std::string>{"  0", "LINE"}));
    EXPECT_EQ(Form1->FSectionRows[4], 1);
}

TEST_F(LoadSectionTest, OutcomesByLimitAndEnd)
{
    // The ENTITIES section starts at file line 7 and has 26 lines: header, 20 body lines, ENDSEC pair
    // (or, unclosed, the EOF pair).
    const struct {
        const char* what;
        std::string bytes;
        std::string limit;
        int lineCount, first, last;
        std::string statusAfterName; // "": the reading status stays
        bool beep;
    } cases[] = {
        {"cut, ENDSEC later", EntitiesFile(20, true), "10", 10, 7, 32, kLineOver + " 26行あります", true},
        {"cut where ENDSEC stands", EntitiesFile(20, true), "26", 26, 7, 32, kLineOver + " 26行あります", true},
        {"cut, no ENDSEC", EntitiesFile(20, false), "10", 10, 7, 16, kLineOver, true},
        {"limit below 4 cuts at the name", EntitiesFile(20, true), "2", 4, 7, 32, kLineOver + " 26行あります", true},
        {"negative limit", EntitiesFile(20, true), "-1", 4, 7, 32, kLineOver + " 26行あります", true},
        {"no ENDSEC, limit not met", EntitiesFile(20, false), "10000", 26, 7, 0, "", false},
        {"name in lower case", EntitiesFile(20, true, "entities"), "10000", 0, 0, 0, "", false},
        {"no such section", EntitiesFile(0, true, "BLOCKS"), "10000", 0, 0, 0, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        beeps.clear();
        const std::string path = WriteFile("section.dxf", c.bytes).string();
        SetLimit(c.limit);
        LoadSection(Form1, path, "ENTITIES");

        EXPECT_EQ(Form1->FLineCount, c.lineCount);
        EXPECT_EQ(Form1->FFirstFileLine, c.first);
        EXPECT_EQ(Form1->FLastFileLine, c.last);
        EXPECT_EQ(Form1->FSectionName, c.lineCount > 0 ? "ENTITIES" : "");
        EXPECT_EQ(Form1->FCutRow, 0);
        // For example 26 rows give 27 grid rows, and 10 rows still give 21.
        EXPECT_EQ(Form1->StringGrid1->RowCount(), std::max(21, c.lineCount + 1));
        EXPECT_TRUE(BlankAfter(c.lineCount));
        if (c.lineCount > 0)
            EXPECT_EQ(Rows(1, 5), (std::vector<std::string>{"0", "SECTION", "2", "ENTITIES", c.lineCount > 4 ? " 10" : ""}));
        // The index is 0 after a load that found rows and -1 when none were found.
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), c.lineCount > 0 ? 0 : -1);
        EXPECT_EQ(Status(), c.statusAfterName.empty() ? Reading(path, "ENTITIES") : c.statusAfterName);
        EXPECT_EQ(BeepStatuses(), c.beep ? std::vector<std::string>{kLineOver} : std::vector<std::string>{});
    }
}

TEST_F(LoadSectionTest, LoadAfterACutWholeFileLoadHasNoCutRow)
{
    // A whole-file load cut at 20 sets FCutRow, which the section load that follows has to reset.
    SetLimit("20");
    LoadWholeFile(Form1, DataPath("sections.dxf"));
    ASSERT_EQ(Form1->FCutRow, 20);
    SetLimit("10000");
    LoadSection(Form1, DataPath("sections.dxf"), "&HEADER");
    EXPECT_EQ(Form1->FCutRow, 0);
    EXPECT_EQ(Form1->FLineCount, 10);
}

TEST_F(LoadSectionTest, CancelKeepsTheSectionRowsReadSoFar)
{
    // Line pump 12 is file line 12: the header (lines 7 to 10) and line 11 are stored.
    OnLinePump([&](int k) {
        if (k == 12)
            CloseWindow(Form3);
    });
    LoadSection(Form1, WriteFile("cancel.dxf", EntitiesFile(20, true)).string(), "ENTITIES");
    EXPECT_EQ(Form1->FLineCount, 5);
    EXPECT_EQ(Form1->FFirstFileLine, 7);
    EXPECT_EQ(Form1->FSectionName, "ENTITIES");
    EXPECT_EQ(Status(), kCancelled);
    EXPECT_EQ(BeepStatuses(), std::vector<std::string>{kCancelled});
    // A cancelled load cannot be saved.
    EXPECT_FALSE(Form1->Save1->Enabled());
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(LoadSectionTest, FailuresLeaveTheGridAsItWas)
{
    // These 10 HEADER rows are what both failures below must leave in place.
    LoadSection(Form1, DataPath("sections.dxf"), "HEADER");
    beeps.clear();

    const std::string missing = (TempDir() / "missing.dxf").string();
    // A file that cannot be opened beeps and reports itself in the status bar, and the previous
    // grid stays, as Edit28 still shows.
    LoadSection(Form1, missing, "HEADER");
    EXPECT_EQ(BeepStatuses(), std::vector<std::string>{kOpening + missing + "を開けません！"});
    EXPECT_EQ(Status(), kOpening + missing + "を開けません！");
    EXPECT_TRUE(Form1->Edit28->Visible());

    // "1O" has a letter O, not a zero, so it is no integer; the error is caught by Guard and shown
    // in a message box, and afterwards the progress window is hidden and no load is left running.
    SetLimit("1O");
    Application->Guard([&] { LoadSection(Form1, DataPath("sections.dxf"), "TABLES"); });
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, "'1O' は整数ではありません");
    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(LoadRunning(Form1));

    EXPECT_EQ(Form1->FLineCount, 10);
    EXPECT_EQ(Cell(1, 4), "HEADER");
}

TEST_F(LoadSectionTest, RestartedSectionLeavesNoRowsOfItsFirstStart)
{
    // An unclosed ENTITIES section holding an OBJECTS header at file lines 41 to 44, then a second
    // ENTITIES header (line 47) with 13 LINEs and its ENDSEC: 78 lines.
    std::string first = "  0\nSECTION\n  2\nENTITIES\n";
    // File lines: header 1 to 4, 18 LINE pairs 5 to 40, OBJECTS header 41 to 44, one LINE pair 45
    // and 46, ENTITIES header 47 to 50, 13 pairs 51 to 76, ENDSEC 77 and 78; 78 - 47 + 1 = 32
    // rows.
    for (int i = 0; i < 18; ++i)
        first += "  0\nLINE\n";
    first += "  0\nSECTION\n  2\nOBJECTS\n  0\nLINE\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 13; ++i)
        first += "  0\nLINE\n";
    first += "  0\nENDSEC\n";
    LoadSection(Form1, WriteFile("restart.dxf", first).string(), "ENTITIES");
    ASSERT_EQ(Form1->FLineCount, 32);
    EXPECT_EQ(Form1->FFirstFileLine, 47);
    // Rows past 32, up to where the first start's header reached, must not keep lines stored
    // before the restart.
    for (int r = 33; r <= 50; ++r)
        EXPECT_EQ(Cell(1, r), "") << "row " << r;

    // 41 lines ending in "  0": a leftover "SECTION", "2", "OBJECTS" below would complete a header.
    std::string second = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < 18; ++i)
        second += "  0\nLINE\n";
    // 4 + 36 + 1 = 41 lines.
    second += "  0\n";
    LoadWholeFile(Form1, WriteFile("next.dxf", second).string());
    ASSERT_EQ(Form1->FLineCount, 41);
    EXPECT_EQ(Form1->FSectionRows, (std::array<int, 6>{0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(BlankAfter(41));
    // Row 42 stays blank: nothing of the 32-row load before is left under the new rows.
    EXPECT_EQ(Cell(1, 42), "");
}
