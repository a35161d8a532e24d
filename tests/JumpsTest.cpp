// Going to a row by its number or by its file line, and the two file information commands.
#include <QLineEdit>
#include <tuple>

#include "LoadTestSupport.h"

namespace {

// Status text after a jump finds no row.
const std::string kNotFound = "見つかりません！";

// A HEADER section filling file lines 1 to 1200, then ENTITIES from file line 1201 to 1286.
std::string FileWithEntitiesAt1201()
{
    std::string text = "0\nSECTION\n2\nHEADER\n";
    for (int i = 5; i <= 1198; i += 2)
        text += "9\n$X" + std::to_string(i) + "\n";
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 40; ++i)
        text += "0\nPOINT\n";
    return text + "0\nENDSEC\n0\nEOF\n";
}

} // namespace

class JumpsTest : public LoadTest {
protected:
    // Replaces the box's text as a user does: select it all and type over it.
    void Type(TEdit* edit, const std::string& text)
    {
        auto* line = static_cast<QLineEdit*>(edit->Widget());
        line->setFocus();
        line->selectAll();
        // An empty text can't be typed, so Backspace deletes the selected text instead.
        if (text.empty())
            PressKey(line, Qt::Key_Backspace);
        else
            QTest::keyClicks(line, QString::fromStdString(text));
        ASSERT_EQ(edit->Text().str(), text);
    }

    // Selection, first row, cursor row, the cursor boxes.
    static auto GridState()
    {
        const TGridRect s = Form1->StringGrid1->Selection();
        return std::make_tuple(s.Left, s.Top, s.Right, s.Bottom, Form1->StringGrid1->TopRow(), Form1->FCursorRow,
                               Form1->Edit4->Text().str(), Form1->Edit3->Text().str(), Form1->Edit28->Text().str());
    }

    // A found row is selected in column 1 alone, becomes the current row and is scrolled to the
    // top, with an empty status and no beep.
    void ExpectFound(int row)
    {
        const TGridRect s = Form1->StringGrid1->Selection();
        EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(1, row, 1, row));
        EXPECT_EQ(Form1->StringGrid1->Row(), row);
        EXPECT_EQ(Form1->StringGrid1->TopRow(), row);
        EXPECT_EQ(Status(), "");
        EXPECT_TRUE(beeps.empty());
    }
};

// The row box is matched against the row labels as text with surrounding spaces ignored, so ' 12 '
// finds row 12, but '012', '+12', '0', '-1', an empty box and '101' past the 100 lines find
// nothing; a hit also moves the cursor row and its boxes.
TEST_F(JumpsTest, RowNumberIsFoundByItsLabelAsText)
{
    LoadWholeFile(Form1, WriteFile("lines.txt", NumberedLines(100)).string());
    ClickCell(1, 7);
    ASSERT_EQ(Form1->Edit4->Text(), FormatLineNo(7));
    Click(Form1->BitBtn2); // the padded label the click left
    ExpectFound(7);

    const struct {
        std::string typed;
        int row; // 0: not found
    } cases[] = {{"12", 12}, {" 12 ", 12}, {"1", 1}, {"50", 50}, {"012", 0}, {"+12", 0},
                 {"", 0},    {"101", 0},   {"0", 0}, {"-1", 0},  {"abc", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        // Every case starts from cursor row 3 with no beeps, so a hit must move the cursor and a
        // miss must leave GridState as it was.
        ClickCell(1, 3);
        beeps.clear();
        Type(Form1->Edit4, c.typed);
        const auto before = GridState();
        Click(Form1->BitBtn2);
        if (c.row != 0) {
            ExpectFound(c.row);
            EXPECT_EQ(Form1->FCursorRow, c.row);
            EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(c.row));
            EXPECT_EQ(Form1->Edit3->Text(), std::to_string(c.row));
            EXPECT_EQ(Form1->Label20->Caption(), "");
        } else {
            EXPECT_EQ(Status(), kNotFound);
            ASSERT_EQ(beeps.size(), 1u);
            EXPECT_EQ(beeps[0].status, kNotFound); // the beep follows the text
            EXPECT_EQ(GridState(), before);
        }
    }
}

// Rows after the fifteenth are blank filler, so 16 and 20 miss just as an empty box does.
TEST_F(JumpsTest, BlankFillerRowsAreNeverFound)
{
    LoadWholeFile(Form1, WriteFile("lines.txt", NumberedLines(15)).string());
    for (const std::string typed : {"", "16", "20"}) {
        SCOPED_TRACE("typed '" + typed + "'");
        beeps.clear();
        Type(Form1->Edit4, typed);
        Click(Form1->BitBtn2);
        EXPECT_EQ(Status(), kNotFound);
        EXPECT_EQ(beeps.size(), 1u);
    }
}

// With an anchor armed at row 4, jumping to row 25 serves as the end click: the range becomes 4 to
// 25 in column 0 and is disarmed.
TEST_F(JumpsTest, RowJumpCompletesAPendingTwoClickRange)
{
    LoadWholeFile(Form1, WriteFile("lines.txt", NumberedLines(30)).string());
    DoubleClickCell(1, 4);
    Type(Form1->Edit4, "25");
    Click(Form1->BitBtn2);
    const TGridRect s = Form1->StringGrid1->Selection();
    EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(0, 4, 0, 25));
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "**");
    EXPECT_EQ(Form1->FRangeTop, 4);
    EXPECT_EQ(Form1->FRangeBottom, 25);
    EXPECT_EQ(Form1->FSelPending, 0);
    EXPECT_EQ(Status(), "");
}

// Row = file line - 1201 + 1, so 1240 is row 40. The file-line box is read as an integer, so
// '+1205' and '01206' are found; integers outside 1201 to 1286 miss with one beep, and text that
// is no integer, such as '', 'x12' or 99999999999, misses with two, the last sounding after the
// not-found text is shown.
TEST_F(JumpsTest, FileLineGoesToItsRowWithoutMovingTheCursorRow)
{
    const std::string path = WriteFile("at1201.dxf", FileWithEntitiesAt1201()).string();
    LoadSection(Form1, path, "ENTITIES");
    ASSERT_EQ(Form1->FFirstFileLine, 1201);
    ASSERT_EQ(Form1->FLineCount, 86);
    ClickCell(1, 3);
    ASSERT_EQ(Form1->Edit28->Text(), FormatLineNo(1203));

    const struct {
        std::string typed;
        int row;   // 0: not found
        int beeps; // when not found
    } cases[] = {
        {"1201", 1, 0},        {"1202", 2, 0},         {" 1240", 40, 0},       {"1200", 0, 1},
        {"1287", 0, 1},        {"+1205", 5, 0},        {"01206", 6, 0},        {"x12", 0, 2},
        {"", 0, 2},            {"2147483647", 0, 1},   {"-2147483648", 0, 1},  {"99999999999", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        beeps.clear();
        Type(Form1->Edit28, c.typed);
        const auto before = GridState();
        Click(Form1->BitBtn26);
        if (c.row != 0) {
            ExpectFound(c.row);
            EXPECT_EQ(Form1->Label20->Caption(), "ENTITIES SECTION");
            // No grid click: the cursor row and its boxes keep row 3.
            EXPECT_EQ(Form1->FCursorRow, 3);
            EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(3));
            EXPECT_EQ(Form1->Edit3->Text(), "3");
            EXPECT_EQ(Form1->Edit28->Text().str(), c.typed);
        } else {
            EXPECT_EQ(Status(), kNotFound);
            ASSERT_EQ(beeps.size(), static_cast<std::size_t>(c.beeps));
            EXPECT_EQ(beeps.back().status, kNotFound);
            EXPECT_EQ(GridState(), before);
        }
        // No case opens a message box.
        EXPECT_TRUE(messageBoxes.empty());
    }
}

// Each case loads one way and then picks K1 and Contents1: K1 shows kOpening and the path, plus
// the section name after a section was read, and Contents1 gives the section's file lines only
// after a successful section load; with nothing chosen both refuse, and every refusal beeps while
// the old status still shows.
TEST_F(JumpsTest, FileInformationInEveryLoadState)
{
    const std::string drawing = DataPath("sections.dxf");
    const std::string missing = (TempDir() / "missing.dxf").string();
    const std::string kNoFile = "ファイルが読み込まれていません！";
    const std::string kNoSection = "セクション単位でファイルが読み込まれていません！";
    const struct {
        const char* state;
        std::function<void()> load;
        std::string name, range; // status texts of K1 and Contents1
        int nameBeeps, rangeBeeps;
    } cases[] = {
        {"nothing chosen", [] {}, kNoFile, kNoFile, 1, 1},
        {"whole file", [&] { LoadWholeFile(Form1, drawing); }, kOpening + drawing, kNoSection, 0, 1},
        {"whole file cut by the limit",
         [&] {
             SetLimit("10");
             LoadWholeFile(Form1, drawing);
         },
         kOpening + drawing, kNoSection, 0, 1},
        {"HEADER section", [&] { LoadSection(Form1, drawing, "HEADER"); },
         kOpening + drawing + " 読込セクション名 = HEADER", "TopLine=3 BottomLine=12", 0, 0},
        {"section not found", [&] { LoadSection(Form1, drawing, "CLASSES"); }, kOpening + drawing, kNoSection, 0,
         1},
        {"file that failed to open", [&] { LoadWholeFile(Form1, missing); }, kOpening + missing, kNoSection, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // TearDown and SetUp give each case a fresh fixture, so no load or limit carries over.
        TearDown();
        SetUp();
        c.load();
        beeps.clear();
        messageBoxes.clear();
        // A beep's recorded status of '-' shows it sounded before the new text.
        Form1->StatusBar1->SetSimpleText("-");
        Pick(Form1->K1);
        EXPECT_EQ(Status(), c.name);
        ASSERT_EQ(beeps.size(), static_cast<std::size_t>(c.nameBeeps));
        if (c.nameBeeps)
            EXPECT_EQ(beeps[0].status, "-"); // the beep comes before the text
        beeps.clear();
        Form1->StatusBar1->SetSimpleText("-");
        Pick(Form1->Contents1);
        EXPECT_EQ(Status(), c.range);
        ASSERT_EQ(beeps.size(), static_cast<std::size_t>(c.rangeBeeps));
        if (c.rangeBeeps)
            EXPECT_EQ(beeps[0].status, "-");
    }
}

// CheckInteger accepts a leading space and a sign but not a fraction, an empty text or 2147483648,
// one past the largest 32-bit int; a refusal beeps while the old status still shows and then sets
// its own text, and an accepted text leaves the status alone.
TEST_F(JumpsTest, CheckIntegerBeepsBeforeSayingATextIsNoInteger)
{
    const struct {
        const char* text;
        bool integer;
    } cases[] = {{"12", true}, {" -7", true}, {"+3", true}, {"1.5", false}, {"", false}, {"2147483648", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        beeps.clear();
        Form1->StatusBar1->SetSimpleText("before");
        EXPECT_EQ(CheckInteger(Form1, c.text), c.integer);
        if (c.integer) {
            EXPECT_TRUE(beeps.empty());
            EXPECT_EQ(Status(), "before");
        } else {
            ASSERT_EQ(beeps.size(), 1u);
            EXPECT_EQ(beeps[0].status, "before");
            EXPECT_EQ(Status(), "整数ではありません");
        }
    }
}
