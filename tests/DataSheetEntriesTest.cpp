// The data sheet's header values and table entries.
#include "DataSheetSupport.h"
#include "LoadTestSupport.h"

using DataSheetEntriesTest = DataSheetTest;

namespace {

// Wraps the pairs in a HEADER section followed by EOF, as the text of a whole drawing.
std::string Header(const Pairs& body) { return Dxf(Join({Section("HEADER", body), Pairs{{"0", "EOF"}}})); }

// Wraps the entries in TABLE, the table's name and ENDTAB, inside a TABLES section followed by
// EOF.
std::string Table(const std::string& name, const Pairs& entries)
{
    Pairs body = {{"0", "TABLE"}, {"2", name}};
    body.insert(body.end(), entries.begin(), entries.end());
    body.push_back({"0", "ENDTAB"});
    return Dxf(Join({Section("TABLES", body), Pairs{{"0", "EOF"}}}));
}

// A layer entry with flags 0, the colour under code 62 and the linetype under code 6.
Pairs Layer(const std::string& name, const std::string& color, const std::string& linetype = "CONTINUOUS")
{
    return {{"0", "LAYER"}, {"2", name}, {"70", "0"}, {"62", color}, {"6", linetype}};
}

// The five check boxes' states in order, so a case can be compared as one vector.
std::vector<bool> Checked()
{
    std::vector<bool> checked;
    for (TCheckBox* box : {Form2->CheckBox1, Form2->CheckBox2, Form2->CheckBox3, Form2->CheckBox4, Form2->CheckBox5})
        checked.push_back(box->Checked());
    return checked;
}

} // namespace

TEST_F(DataSheetEntriesTest, ReleaseNamesTheReleaseCode)
{
    struct Case {
        Pairs pairs;
        std::string shown;
    };
    // Release codes outside the listed ones, here AC1018, show nothing. A value under code 3
    // rather than code 1 shows "Data error".
    const Case cases[] = {
        {{{"9", "$ACADVER"}, {"1", "AC1003"}}, "EX-Ⅱ"},
        {{{"9", "$ACADVER"}, {"1", "AC1006"}}, "GX-Ⅲ"},
        {{{"9", "$ACADVER"}, {"1", "AC1009"}}, "GX-5 R12J LT2"},
        {{{"9", "$ACADVER"}, {"1", "AC1012"}}, "R13J LT95"},
        {{{"9", "$ACADVER"}, {"1", "AC1014"}}, "R14J LT98 LT97"},
        {{{"9", "$ACADVER"}, {"1", "AC1015"}}, "2000 LT2000"},
        {{{"9", "$ACADVER"}, {"1", "AC1018"}}, ""},
        {{{"9", "$ACADVER"}, {"3", "AC1015"}}, "Data error"},
    };
    for (const Case& c : cases) {
        OpenSheet(Header(c.pairs));
        // A failure names the release code's value.
        EXPECT_EQ(Form2->Edit1->Text(), AnsiString(c.shown)) << c.pairs[1].second;
    }
    // The Roman numerals are one character each.
    OpenSheet(Header(cases[1].pairs));
    // "GX-Ⅲ" is G, X, -, and Ⅲ: four UTF-16 units, so the numeral is one character and not "III".
    EXPECT_EQ(QString::fromUtf8(Form2->Edit1->Text().c_str()).size(), 4);
}

TEST_F(DataSheetEntriesTest, LimitsExtentsAndScaleTakeTheirTwoPairs)
{
    // $EXTMAX lists code 20 before code 10, yet Edit8 shows 150, the code 10 value, and Edit9
    // shows 80. Placement follows the code, not the order.
    OpenSheet(Header({{"9", "$EXTMIN"}, {"10", "-5.0"}, {"20", "-7.5"}, {"30", "0.0"},
                      {"9", "$EXTMAX"}, {"20", "80"}, {"10", "150"},
                      {"9", "$LIMMIN"}, {"9", "$LIMMAX"}, {"10", "420.0"}, {"20", "297.0"},
                      {"9", "$LTSCALE"}, {"40", "1.0000"}}));
    const std::vector<std::string> shown = {Form2->Edit6->Text().str(), Form2->Edit7->Text().str(),
                                            Form2->Edit8->Text().str(), Form2->Edit9->Text().str(),
                                            Form2->Edit2->Text().str(), Form2->Edit3->Text().str(),
                                            Form2->Edit4->Text().str(), Form2->Edit5->Text().str(),
                                            Form2->Edit10->Text().str()};
    // $LIMMIN swallows $LIMMAX, which so is never seen.
    EXPECT_EQ(shown, (std::vector<std::string>{"-5.0", "-7.5", "150", "80", "420.0", "Error", "", "", "1.0000"}));

    // $LTSCALE under code 41 instead of 40 gives "Data error". $EXTMIN with only its code 10 pair
    // keeps "1" and shows "Error" for the missing one.
    OpenSheet(Header({{"9", "$LTSCALE"}, {"41", "1.0"}, {"9", "$EXTMIN"}, {"10", "1"}}));
    EXPECT_EQ(Form2->Edit10->Text(), "Data error");
    EXPECT_EQ(Form2->Edit6->Text(), "1");
    EXPECT_EQ(Form2->Edit7->Text(), "Error");
}

TEST_F(DataSheetEntriesTest, WellFormedTablesFillTheirGrids)
{
    const std::string text = Dxf(Join({Section("TABLES", {{"0", "TABLE"}, {"2", "LTYPE"},
                                                          {"0", "LTYPE"}, {"2", "DASHED"}, {"70", "0"}, {"3", "__ __"},
                                                          {"0", "ENDTAB"},
                                                          {"0", "TABLE"}, {"2", "LAYER"},
                                                          {"0", "LAYER"}, {"2", "WALLS"}, {"62", "-7"}, {"6", "DASHED"},
                                                          {"0", "ENDTAB"},
                                                          {"0", "TABLE"}, {"2", "STYLE"},
                                                          {"0", "STYLE"}, {"2", "STANDARD"}, {"3", "txt"}, {"4", "bigfont.shx"},
                                                          {"0", "ENDTAB"}}),
                                       Section("BLOCKS", {{"0", "BLOCK"}, {"2", "DOOR"}, {"70", "2"}, {"0", "ENDBLK"}}),
                                       Pairs{{"0", "EOF"}}}));
    OpenSheet(text);
    // The first cell is the entry's number, right-aligned to eight characters.
    EXPECT_EQ(RowOf(Form2->StringGrid2, 1), (std::vector<std::string>{"       1", "DASHED", "__ __"}));
    EXPECT_EQ(RowOf(Form2->StringGrid1, 1),
              (std::vector<std::string>{"       1", "WALLS", "OFF", "7 WHITE", "DASHED"}));
    EXPECT_EQ(RowOf(Form2->StringGrid3, 1), (std::vector<std::string>{"       1", "STANDARD", "txt", "bigfont.shx"}));
    EXPECT_EQ(RowOf(Form2->StringGrid7, 1), (std::vector<std::string>{"       1", "DOOR", "2"}));
    for (TStringGrid* grid : {Form2->StringGrid1, Form2->StringGrid2, Form2->StringGrid3, Form2->StringGrid7})
        EXPECT_EQ(grid->RowCount(), 2);
    // Edit11, Edit12 and Edit14 count layers, linetypes and blocks, as the other tests show. All
    // four read 1 here.
    for (TEdit* edit : {Form2->Edit11, Form2->Edit12, Form2->Edit13, Form2->Edit14})
        EXPECT_EQ(edit->Text(), "1");
    // A well-formed file checks no box. An entry that runs into its table's end checks one, as the
    // test below shows.
    EXPECT_EQ(Checked(), std::vector<bool>(5, false));
}

TEST_F(DataSheetEntriesTest, LayerColourGivesStateAndNamedColour)
{
    struct Case {
        std::string color, state, shown;
    };
    // A negative colour gives OFF and its magnitude. Only the listed small values get a name, so 0
    // and 256 show the number alone. -2147483648 shows as 2147483648, so the magnitude is not kept
    // in an int.
    const Case cases[] = {
        {"-7", "OFF", "7 WHITE"}, {"3", "ON", "3 GREEN"},  {"1", "ON", "1 RED"},
        {"-6", "OFF", "6 MAZENTA"}, {"0", "ON", "0"},     {"256", "ON", "256"},
        {"-256", "OFF", "256"},   {"-2147483648", "OFF", "2147483648"},
    };
    Pairs layers;
    for (const Case& c : cases) {
        // Each layer is named after its colour so each row can be matched to its case.
        const Pairs layer = Layer("L" + c.color, c.color);
        layers.insert(layers.end(), layer.begin(), layer.end());
    }
    OpenSheet(Table("LAYER", layers));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Row i + 1 holds the i-th case, in file order.
        const std::vector<std::string> row = RowOf(Form2->StringGrid1, static_cast<int>(i) + 1);
        EXPECT_EQ((std::vector<std::string>{row[1], row[2], row[3]}),
                  (std::vector<std::string>{"L" + c.color, c.state, c.shown}));
    }
}

TEST_F(DataSheetEntriesTest, TwelveLayersAreNumbered)
{
    Pairs layers;
    for (int i = 1; i <= 12; ++i) {
        const Pairs layer = Layer("L" + std::to_string(i), "7");
        layers.insert(layers.end(), layer.begin(), layer.end());
    }
    OpenSheet(Table("LAYER", layers));
    // Twelve entries give twelve rows under the heading row.
    EXPECT_EQ(Form2->StringGrid1->RowCount(), 13);
    EXPECT_EQ(Form2->Edit11->Text(), "12");
    EXPECT_EQ(Form2->StringGrid1->Cells(0, 9), "       9");
    // Two-digit numbers keep the width of eight: "       9" against "      12".
    EXPECT_EQ(Form2->StringGrid1->Cells(0, 12), "      12");
    EXPECT_EQ(Form2->StringGrid1->Cells(1, 12), "L12");
    // A table without entries keeps six empty, unnumbered rows.
    EXPECT_EQ(Form2->StringGrid2->RowCount(), 6);
    EXPECT_EQ(Form2->StringGrid2->Cells(0, 1), "");
    // The empty linetype table counts 0.
    EXPECT_EQ(Form2->Edit12->Text(), "0");
}

TEST_F(DataSheetEntriesTest, ADrawingWithoutBlocksAfterOneWithBlocksShowsAnEmptyBlockTable)
{
    // Seven blocks give eight rows, more than the six an empty table keeps, so the next open must
    // shrink the grid.
    Pairs blocks;
    for (int i = 1; i <= 7; ++i)
        blocks = Join({blocks, {{"0", "BLOCK"}, {"2", "B" + std::to_string(i)}, {"70", "0"}, {"0", "ENDBLK"}}});
    OpenSheet(Dxf(Join({Section("BLOCKS", blocks), Pairs{{"0", "EOF"}}})));
    ASSERT_EQ(Form2->StringGrid7->RowCount(), 8);
    ASSERT_EQ(Form2->StringGrid7->Cells(1, 1), "B1");

    OpenSheet(Table("LAYER", Layer("A", "1")));
    EXPECT_EQ(Form2->StringGrid7->RowCount(), 6);
    // Rows 1 to 7 are all read back empty, including row 7, past the new row count of six.
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(RowOf(Form2->StringGrid7, r), std::vector<std::string>(3, "")) << r;
    // The block count and its box are cleared for the drawing without blocks.
    EXPECT_EQ(Form2->Edit14->Text(), "0");
    EXPECT_FALSE(Form2->CheckBox4->Checked());
}

TEST_F(DataSheetEntriesTest, EntryLackingAWantedCodeReadsOn)
{
    // A linetype without its description takes the next entry's name and description.
    OpenSheet(Table("LTYPE", {{"0", "LTYPE"}, {"2", "FIRST"}, {"70", "0"},
                              {"0", "LTYPE"}, {"2", "SECOND"}, {"3", "second one"},
                              {"0", "LTYPE"}, {"2", "THIRD"}, {"3", "third one"}}));
    // Three entries count as two: FIRST is lost, and no box is checked.
    EXPECT_EQ(Form2->Edit12->Text(), "2");
    EXPECT_EQ(RowOf(Form2->StringGrid2, 1), (std::vector<std::string>{"       1", "SECOND", "second one"}));
    EXPECT_EQ(RowOf(Form2->StringGrid2, 2), (std::vector<std::string>{"       2", "THIRD", "third one"}));
    EXPECT_FALSE(Form2->CheckBox1->Checked());

    // The last layer without its linetype ends at the table's end, counted, its box checked.
    OpenSheet(Table("LAYER", Join({Layer("A", "1"), {{"0", "LAYER"}, {"2", "B"}, {"62", "2"}}})));
    EXPECT_EQ(Form2->Edit11->Text(), "2");
    EXPECT_EQ(RowOf(Form2->StringGrid1, 2), (std::vector<std::string>{"       2", "B", "ON", "2 YELLOW", ""}));
    // Only CheckBox2 is checked for this case.
    EXPECT_EQ(Checked(), (std::vector<bool>{false, true, false, false, false}));
    // The sheet still opens with the layer that reached its table's end.
    EXPECT_TRUE(Form2->Visible());
}

TEST_F(DataSheetEntriesTest, LayerColourThatIsNoIntegerEndsTheCommand)
{
    struct Case {
        std::string name;
        Pairs layer;
        std::string message;
    };
    const Case cases[] = {
        {"no colour, last of its table", {{"0", "LAYER"}, {"2", "A"}, {"6", "CONTINUOUS"}}, "'' は整数ではありません"},
        {"a decimal colour", Layer("A", "1.5"), "'1.5' は整数ではありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messageBoxes.clear();
        // Closed first, so the Visible checks below reflect only this case's command.
        Form2->Close();
        Drop({WriteFile("drawing.dxf", Table("LAYER", c.layer)).string()});
        // Counted after the drop and before the command, so the command must not leave a
        // descriptor open when it ends in the message.
        const int fds = OpenFileDescriptors();
        Pick(Form1->N6);
        // Exactly one message box, whose text names the value that is not an integer.
        ASSERT_EQ(messageBoxes.size(), 1u);
        EXPECT_EQ(messageBoxes[0].text, c.message);
        EXPECT_FALSE(Form2->Visible());
        // After the message, neither Form2 nor Form3 is shown.
        EXPECT_FALSE(Form3->Visible());
        EXPECT_EQ(OpenFileDescriptors(), fds);
    }
}
