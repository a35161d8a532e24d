/*
 * Tests the section and table buttons of Form1. Each one scans the grid's data rows for its header
 * pair and selects the rows up to the matching end pair, showing that range in the row boxes, in
 * Edit3 and in the radio group caption. Fill sets the grid up as a load would, without reading a
 * file. ExpectRange checks a found range; ExpectNothingFound checks a miss, which clears those
 * boxes and beeps once. Other cases cover the word buttons, the check that enables only the
 * buttons whose names the grid holds, and ranges found again after rows move or are rewritten.
 */
#include <QTest>
#include <algorithm>
#include <set>
#include <tuple>

#include "FormsFixture.h"

namespace {

// Three sections, three tables, and enough entity rows that the grid can scroll to ENTITIES.
std::vector<std::string> Drawing()
{
    // ENTITIES runs from row 39 to its end pair at 67-68; rows 69-70 are the EOF pair and lie
    // outside every range.
    std::vector<std::string> lines = {
        "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0", "ENDSEC",     // 1-10
        "  0", "SECTION", "  2", "TABLES",                                                         // 11-14
        "  0", "TABLE", "  2", "LTYPE", "  0", "ENDTAB",                                           // 15-20
        "  0", "TABLE", "  2", "LAYER", "  0", "LAYER", "  2", "0", "  0", "ENDTAB",               // 21-30
        "  0", "TABLE", "  2", "BLOCK_RECORD", "  0", "ENDTAB",                                    // 31-36
        "  0", "ENDSEC",                                                                           // 37-38
        "  0", "SECTION", "  2", "ENTITIES",                                                       // 39-42
    };
    // Three LINE entities of eight rows each.
    for (int i = 0; i < 3; ++i)
        lines.insert(lines.end(), {"  0", "LINE", "  8", "0", " 10", "1.0", " 20", "2.0"}); // 43-66
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});                             // 67-70
    return lines;
}

using Button = TBitBtn* TForm1::*;

} // namespace

class NavigationTest : public FormsTest {
protected:
    // The grid as a load leaves it, without a loader.
    void Fill(const std::vector<std::string>& lines)
    {
        // Clears both columns of every row past the header before resizing, so a shorter drawing
        // shows no text from the one filled before it. The grid keeps at least 21 rows, and
        // FLineCount and Edit1 are set as a load sets them.
        TStringGrid* grid = Form1->StringGrid1;
        const int n = static_cast<int>(lines.size());
        for (int r = 1; r < grid->RowCount(); ++r) {
            grid->SetCell(0, r, "");
            grid->SetCell(1, r, "");
        }
        grid->SetRowCount(std::max(21, n + 1));
        for (int r = 1; r <= n; ++r) {
            grid->SetCell(0, r, FormatLineNo(r));
            grid->SetCell(1, r, lines[static_cast<std::size_t>(r - 1)]);
        }
        Form1->FLineCount = n;
        Form1->Edit1->SetText(AnsiString(n));
    }

    void ExpectRange(int top, int bottom, const std::string& caption)
    {
        // A found range sets FRangeTop and FRangeBottom and selects only column 0 from top to
        // bottom. Edit21 and Edit22 show the line numbers padded as in column 0, Edit3 shows the
        // plain top number, and radio item 0 is chosen.
        EXPECT_EQ(Form1->FRangeTop, top);
        EXPECT_EQ(Form1->FRangeBottom, bottom);
        EXPECT_EQ(Form1->Edit21->Text(), FormatLineNo(top));
        EXPECT_EQ(Form1->Edit22->Text(), FormatLineNo(bottom));
        EXPECT_EQ(Form1->Edit3->Text(), AnsiString(top));
        const TGridRect s = Form1->StringGrid1->Selection();
        EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(0, top, 0, bottom));
        EXPECT_EQ(Form1->RadioGroup1->Caption().str(), caption);
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 0);
    }

    void ExpectNothingFound()
    {
        // A miss collapses the selection to 0,0,0,0 and empties the caption and both range boxes.
        // It chooses no radio item and beeps once, made while the status was empty.
        const TGridRect s = Form1->StringGrid1->Selection();
        EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(0, 0, 0, 0));
        EXPECT_TRUE(Form1->RadioGroup1->Caption().IsEmpty());
        EXPECT_TRUE(Form1->Edit21->Text().IsEmpty());
        EXPECT_TRUE(Form1->Edit22->Text().IsEmpty());
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), -1);
        ASSERT_EQ(beeps.size(), 1u);
        EXPECT_EQ(beeps[0].status, "");
    }

    // The fifteen section and table buttons with the names they stand for.
    std::vector<std::pair<std::string, TBitBtn*>> NamedButtons() const
    {
        // BitBtn0, 11, 18 and 24 are word buttons, not section or table buttons, and are left out.
        return {{"HEADER", Form1->BitBtn5},  {"CLASSES", Form1->BitBtn6},   {"TABLES", Form1->BitBtn7},
                {"BLOCKS", Form1->BitBtn8},  {"ENTITIES", Form1->BitBtn9},  {"OBJECTS", Form1->BitBtn10},
                {"VPORT", Form1->BitBtn12},  {"LTYPE", Form1->BitBtn13},    {"LAYER", Form1->BitBtn14},
                {"STYLE", Form1->BitBtn15},  {"VIEW", Form1->BitBtn16},     {"UCS", Form1->BitBtn17},
                {"APPID", Form1->BitBtn19},  {"DIMSTYLE", Form1->BitBtn20}, {"BLOCK_RECORD", Form1->BitBtn21}};
    }

    std::set<std::string> EnabledNames() const
    {
        std::set<std::string> names;
        for (const auto& [name, button] : NamedButtons())
            if (button->Enabled())
                names.insert(name);
        return names;
    }
};

TEST_F(NavigationTest, ButtonsJumpToTheirSectionOrTable)
{
    struct Case {
        Button button;
        int top, bottom;
        std::string caption;
    };
    // Each range ends on the value row of its end pair: HEADER ends on ENDSEC at row 10, and
    // TABLES ends on its ENDSEC at 38, not on the ENDTAB of its last table at 36.
    const Case cases[] = {
        {&TForm1::BitBtn5, 1, 10, "HEADER"},
        {&TForm1::BitBtn7, 11, 38, "TABLES"},
        {&TForm1::BitBtn9, 39, 68, "ENTITIES"},
        {&TForm1::BitBtn13, 15, 20, "LTYPE"},
        {&TForm1::BitBtn14, 21, 30, "LAYER"},
        {&TForm1::BitBtn21, 31, 36, "BLOCK_RECORD"},
    };
    Fill(Drawing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Click(Form1->*c.button);
        ExpectRange(c.top, c.bottom, c.caption);
        // The jump also scrolls the grid so that the range's first row is at the top.
        EXPECT_EQ(Form1->StringGrid1->TopRow(), c.top);
    }
    EXPECT_TRUE(beeps.empty());
    // The last jump was to a table, and it left that table's name in the search box.
    EXPECT_EQ(Form1->Edit2->Text(), "BLOCK_RECORD");
}

TEST_F(NavigationTest, OddlyShapedGridsRangeAsTheScanFindsThem)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Button button;
        int top, bottom; // 0: nothing found
    };
    // A later header pair replaces an earlier one, and an end pair above the header is passed
    // over. A missing end pair borrows the next one below, of any section. With none at all the
    // range runs to the last row held, row 8 here.
    const Case cases[] = {
        {"a repeated header ranges from the second",
         {"0", "SECTION", "2", "BLOCKS", "0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"}, &TForm1::BitBtn8, 5, 10},
        {"a missing end pair borrows the next one below",
         {"0", "SECTION", "2", "BLOCKS", "0", "SECTION", "2", "ENTITIES", "0", "ENDSEC"}, &TForm1::BitBtn8, 1, 10},
        {"an end pair above the header is passed over",
         {"0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"}, &TForm1::BitBtn8, 3, 8},
        {"blanks and control bytes around structure lines are trimmed",
         {" 0 ", "\tSECTION\r", "  2", "OBJECTS  ", "0", "ENDSEC "}, &TForm1::BitBtn10, 1, 6},
        {"a table missing its end pair borrows the next one",
         {"0", "TABLE", "2", "VIEW", "0", "TABLE", "2", "UCS", "0", "ENDTAB"}, &TForm1::BitBtn16, 1, 10},
        {"no end pair at all: to the last row held",
         {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0"}, &TForm1::BitBtn9, 1, 8},
        {"names are matched case-sensitively", {"0", "SECTION", "2", "entities", "0", "ENDSEC"}, &TForm1::BitBtn9, 0, 0},
        {"a section word does not head a table", {"0", "SECTION", "2", "LAYER", "0", "ENDSEC"}, &TForm1::BitBtn14, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beeps.clear();
        Fill(c.lines);
        Click(Form1->*c.button);
        if (c.top == 0) {
            ExpectNothingFound();
        } else {
            // The caption expected is the button's own caption, which matches the name it stands
            // for.
            ExpectRange(c.top, c.bottom, (Form1->*c.button)->Caption().str());
            EXPECT_TRUE(beeps.empty());
        }
    }
}

TEST_F(NavigationTest, HeaderNameInAFillerRowIsNotData)
{
    // Row 4 is past FLineCount, 3, so the text typed there lies outside the rows the scan reads.
    Fill({"0", "SECTION", "2"});
    Form1->StringGrid1->SetCell(1, 4, "HEADER"); // typed by the user below the data
    Click(Form1->BitBtn5);
    ExpectNothingFound();
}

TEST_F(NavigationTest, MissingSectionBeepsAloneAndKeepsTheRangeRows)
{
    Fill(Drawing());
    Click(Form1->BitBtn5);
    // Cleared so that the miss's one beep is made with an empty status, as ExpectNothingFound
    // requires.
    Form1->StatusBar1->SetSimpleText("");
    Click(Form1->BitBtn6); // no CLASSES
    ExpectNothingFound();
    // A miss leaves the stored range and Edit3 from the HEADER jump even though it clears the
    // selection and the range boxes.
    EXPECT_EQ(Form1->FRangeTop, 1);
    EXPECT_EQ(Form1->FRangeBottom, 10);
    EXPECT_EQ(Form1->Edit3->Text(), "1");
}

TEST_F(NavigationTest, TableJumpWritesTheSearchBoxOnlyWhenItMay)
{
    struct Case {
        const char* what;
        bool loaded;
        bool readOnly;
        Button button;
        std::string edit2;
        size_t beeps;
    };
    // On a miss the name is written before the beep. A read-only box, or a grid with no rows,
    // leaves "keep" in place.
    const Case cases[] = {
        {"found", true, false, &TForm1::BitBtn14, "LAYER", 0},
        {"missing table, written before the beep", true, false, &TForm1::BitBtn16, "VIEW", 1},
        {"read-only box", true, true, &TForm1::BitBtn14, "keep", 0},
        {"nothing loaded", false, false, &TForm1::BitBtn14, "keep", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        beeps.clear();
        Fill(c.loaded ? Drawing() : std::vector<std::string>{});
        Form1->Edit2->SetReadOnly(c.readOnly);
        Form1->Edit2->SetText("keep");
        Click(Form1->*c.button);
        EXPECT_EQ(Form1->Edit2->Text().str(), c.edit2);
        EXPECT_EQ(beeps.size(), c.beeps);
    }
}

TEST_F(NavigationTest, NothingLoadedEverySectionAndTableButtonBeeps)
{
    for (const auto& [name, button] : NamedButtons()) {
        SCOPED_TRACE(name);
        beeps.clear();
        // With nothing loaded, every one of the fifteen buttons misses, and none writes the search
        // box.
        Click(button);
        ExpectNothingFound();
    }
    EXPECT_TRUE(Form1->Edit2->Text().IsEmpty());
}

TEST_F(NavigationTest, WordButtonsWriteTheSearchBoxEvenWhenReadOnly)
{
    Form1->Edit2->SetReadOnly(true);
    const std::pair<TBitBtn*, const char*> cases[] = {
        {Form1->BitBtn11, "TABLE"}, {Form1->BitBtn18, "ENDTAB"}, {Form1->BitBtn24, "BLOCK"}, {Form1->BitBtn0, "SECTION"}};
    for (const auto& [button, word] : cases) {
        Form1->Edit2->SetText("");
        Click(button);
        EXPECT_EQ(Form1->Edit2->Text(), word);
    }
}

TEST_F(NavigationTest, SectionButtonPutsItsWordOnMouseReleaseOnly)
{
    Fill(Drawing());
    QWidget* button = Form1->BitBtn0->Widget();

    // The keyboard runs the click (the whole grid) but leaves the search box.
    Form1->Edit2->SetText("LINE");
    // Space runs the click, which ranges the whole grid and is shown by the "*" caption, yet
    // leaves "LINE" in the search box.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "*");
    EXPECT_EQ(Form1->Edit2->Text(), "LINE");

    // The right button writes the word without clicking.
    Form1->RadioGroup1->SetCaption("");
    // The right button writes the word but does not run the click, so the caption set empty stays
    // empty.
    QTest::mouseClick(button, Qt::RightButton, {}, button->rect().center());
    EXPECT_EQ(Form1->Edit2->Text(), "SECTION");
    EXPECT_TRUE(Form1->RadioGroup1->Caption().IsEmpty());
}

TEST_F(NavigationTest, SectionTableCheckEnablesExactlyWhatTheGridHolds)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::set<std::string> enabled;
        std::string label20;
    };
    // Headers count even without end pairs. An unknown section name enables nothing but still
    // empties Label20. A table name used as a section, or a section name used as a table, enables
    // nothing. With nothing loaded, Label20 keeps its text.
    const Case cases[] = {
        {"drawing", Drawing(), {"HEADER", "TABLES", "ENTITIES", "LTYPE", "LAYER", "BLOCK_RECORD"}, ""},
        {"headers without end pairs", {"0", "SECTION", "2", "BLOCKS", "0", "TABLE", "2", "APPID", "0"},
         {"BLOCKS", "APPID"}, ""},
        {"an unknown section still empties the label", {"0", "SECTION", "2", "THUMBNAILIMAGE"}, {}, ""},
        {"a table name as a section, a section name as a table",
         {"0", "SECTION", "2", "LAYER", "0", "TABLE", "2", "HEADER"}, {}, ""},
        {"nothing loaded", {}, {}, "label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All fifteen are enabled first, so each case's check has to switch off every button whose
        // name is not found.
        EnableSectionButtons(Form1);
        Fill(c.lines);
        Form1->Label20->SetCaption("label");
        Pick(Form1->KSectionTable1);
        EXPECT_EQ(EnabledNames(), c.enabled);
        EXPECT_EQ(Form1->Label20->Caption().str(), c.label20);
        // The word buttons stay enabled whatever the grid holds.
        for (TBitBtn* word : {Form1->BitBtn0, Form1->BitBtn11, Form1->BitBtn18, Form1->BitBtn24})
            EXPECT_TRUE(word->Enabled());
    }
    EXPECT_TRUE(beeps.empty());
    // Turned back on at the end, so all fifteen are enabled again.
    EnableSectionButtons(Form1);
    EXPECT_EQ(EnabledNames().size(), 15u);
}

TEST_F(NavigationTest, JumpsFollowRowsMovedAndRewritten)
{
    Fill(Drawing());
    TStringGrid* grid = Form1->StringGrid1;
    // A row in at row 1, as the insert command makes it.
    grid->InsertRow(1, 70);
    grid->SetCell(1, 1, "999");
    grid->SetRowCount(72);
    Form1->FLineCount = 71;
    Click(Form1->BitBtn9);
    ExpectRange(40, 69, "ENTITIES");
    Click(Form1->BitBtn14);
    ExpectRange(22, 31, "LAYER");

    // Out again, then the ENTITIES end pair written over and a later one written in.
    grid->RemoveRow(1, 70);
    grid->SetRowCount(71);
    Form1->FLineCount = 70;
    // Row 68's ENDSEC is overwritten, and row 70 now reads " ENDSEC ", which after trimming pairs
    // with the "  0" of row 69, so ENTITIES ends at 70.
    grid->SetCell(1, 68, "LINE");
    grid->SetCell(1, 70, " ENDSEC ");
    Click(Form1->BitBtn9);
    ExpectRange(39, 70, "ENTITIES");
    // Row 62 holds "0", the layer value of the third LINE, so rows 62-63 now form an end pair
    // nearer the header.
    grid->SetCell(1, 63, "ENDSEC"); // after the "0" of row 62
    Click(Form1->BitBtn9);
    ExpectRange(39, 63, "ENTITIES");
    grid->SetCell(1, 63, " 10");
    // With no ENDSEC left below the header, ENTITIES runs to the last row held, row 70; HEADER,
    // above all the changes, keeps 1 to 10.
    grid->SetCell(1, 70, "EOF");
    Click(Form1->BitBtn9);
    ExpectRange(39, 70, "ENTITIES");
    Click(Form1->BitBtn5);
    ExpectRange(1, 10, "HEADER");
    EXPECT_TRUE(beeps.empty());
}
