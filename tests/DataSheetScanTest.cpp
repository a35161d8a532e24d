// The data sheet command: its checks, the pass over the file, the progress window and the shown sheet.
#include "DataSheetSupport.h"
#include "LoadTestSupport.h"
#include "datasheet/SheetScan.h"

using DataSheetScanTest = DataSheetTest;

namespace {

// Release, limits, extents and scale empty, the four table grids at 6 empty rows.
bool SheetEmptied()
{
    // Any of the ten edits still holding text means the sheet was not emptied.
    for (TEdit* edit : {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5, Form2->Edit6,
                        Form2->Edit7, Form2->Edit8, Form2->Edit9, Form2->Edit10})
        if (!edit->Text().IsEmpty())
            return false;
    // An emptied table grid is back to 6 rows with nothing in the first two cells of its first
    // data row.
    for (TStringGrid* grid : {Form2->StringGrid1, Form2->StringGrid2, Form2->StringGrid3, Form2->StringGrid7})
        if (grid->RowCount() != 6 || !grid->Cells(0, 1).IsEmpty() || !grid->Cells(1, 1).IsEmpty())
            return false;
    return true;
}

// One LAYER table holding the single layer WALLS, then a single LINE in ENTITIES: 15 pairs, so 30
// lines.
const std::string kLayers = Dxf(Join({Section("TABLES", {{"0", "TABLE"}, {"2", "LAYER"},
                                                          {"0", "LAYER"}, {"2", "WALLS"}, {"62", "1"}, {"6", "CONT"},
                                                          {"0", "ENDTAB"}}),
                                      Section("ENTITIES", {{"0", "LINE"}}), Pairs{{"0", "EOF"}}}));

} // namespace

TEST_F(DataSheetScanTest, WithoutAFileBeepsAndEmptiesAnOpenSheet)
{
    Pick(Form1->N6);
    ASSERT_EQ(beeps.size(), 1u);
    // Unlike the unreadable-file case below, this beep carries no status text, although the status
    // line then shows the message.
    EXPECT_EQ(beeps[0].status, "");
    EXPECT_EQ(Status(), "ファイルが読み込まれていません！");
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form3->Visible());

    // A sheet that is open when its file has gone is emptied, stays open, and keeps its old counts.
    OpenSheet(kLayers);
    // The later checks only mean something if a sheet was open before the file disappeared.
    ASSERT_TRUE(Form2->Visible());
    // Removing the dropped file leaves the file name set but the file unopenable, so the second
    // pick takes the open-failure path rather than the no-file one.
    std::filesystem::remove(TempDir() / "drawing.dxf");
    Pick(Form1->N6);
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + (TempDir() / "drawing.dxf").string() + "を開けません！");
    EXPECT_EQ(beeps.back().status, Status());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(SheetEmptied());
    EXPECT_EQ(Form2->Edit11->Text(), "");
    // The count table is not part of the emptying, so the earlier scan's single LINE in ENTITIES
    // is still shown.
    EXPECT_EQ(Counts(CountRow("LINE")), std::make_pair(0, 1));
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(DataSheetScanTest, ReadErrorEndsThePassAsAFileThatWillNotOpen)
{
    // A folder opens, or is refused, but never reads.
    const auto folder = TempDir() / "folder.dxf";
    std::filesystem::create_directory(folder);
    Form1->FInputFileName = folder.string();
    // The descriptor count taken before the pick must equal the one after it, so whatever the pass
    // opened on the folder is closed again.
    const int fds = OpenFileDescriptors();
    Pick(Form1->N6);
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + folder.string() + "を開けません！");
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, Status());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(OpenFileDescriptors(), fds);
}

TEST_F(DataSheetScanTest, EmptyFileGivesAnEmptySheetWithZeroCounts)
{
    OpenSheet("");
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(SheetEmptied());
    EXPECT_EQ(Form2->StatusBar1->SimpleText(), "MaxLineNo = 0");
    // Rows 1 to 34 include the others row and the total row, and each count is right-aligned in
    // eight characters.
    for (int r = 1; r <= 34; ++r) {
        EXPECT_EQ(Form2->StringGrid8->Cells(1, r), "       0");
        EXPECT_EQ(Form2->StringGrid8->Cells(2, r), "       0");
    }
    // The layer, linetype, style and block counts read "0" rather than staying empty as in
    // SheetEmptied.
    for (TEdit* edit : {Form2->Edit11, Form2->Edit12, Form2->Edit13, Form2->Edit14})
        EXPECT_EQ(edit->Text(), "0");
    EXPECT_TRUE(beeps.empty());
}

TEST_F(DataSheetScanTest, ShowsProgressThenTheSheetCentredOnTheMainWindow)
{
    const std::string text = kLayers;
    Drop({WriteFile("drawing.dxf", text).string()});
    Pick(Form1->N6);
    EXPECT_EQ(Form3->Caption(), "データシート用にファイルを読込中です！");
    // The bar ends at or past 100 even though the window is hidden by the time the pick returns.
    EXPECT_GE(Form3->ProgressBar1->Position(), 100);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_EQ(Form1->FLoadCancel, 1);
    // Every line counts its line feed and one byte more.
    EXPECT_EQ(Form1->FBytesRead, static_cast<long long>(text.size()) + Form1->FLineCount);
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + (TempDir() / "drawing.dxf").string());
    EXPECT_TRUE(Form2->Visible());
    // Integer halving: a main window 800 wide and a sheet 521 wide put the sheet 139 to the right
    // of the main window's left edge.
    EXPECT_EQ(Form2->Left(), Form1->Left() + (Form1->Width() - Form2->Width()) / 2);
    EXPECT_EQ(Form2->Top(), Form1->Top() + (Form1->Height() - Form2->Height()) / 2);
    // The current cell is the first type's BLOCKS count.
    EXPECT_EQ(Form2->StringGrid8->Row(), 1);
    EXPECT_EQ(Form2->StringGrid8->Col(), 1);
}

TEST_F(DataSheetScanTest, RefusedWithABeepAloneWhileALoadRuns)
{
    const auto path = WriteFile("lines.dxf", NumberedLines(50));
    bool wasVisible = false;
    long long bytesBefore = 0, bytesAfter = 0;
    OnPump([&](int) {
        // The pick is made only on the first pump that finds the progress window shown, and never
        // again.
        if (!Form3->Visible() || wasVisible)
            return;
        bytesBefore = Form1->FBytesRead;
        wasVisible = Form3->Visible();
        Pick(Form1->N6);
        bytesAfter = Form1->FBytesRead;
    });
    Drop({path.string()});
    EXPECT_TRUE(wasVisible);
    // An unchanged byte count shows the refused pick read nothing into the running load.
    EXPECT_EQ(bytesAfter, bytesBefore);
    ASSERT_EQ(beeps.size(), 1u);
    // The load still reaches all 50 lines after the refusal.
    EXPECT_EQ(Form1->FLineCount, 50);
    EXPECT_FALSE(Form2->Visible());
}

TEST_F(DataSheetScanTest, CountsEveryLineAsTheLoaderDoes)
{
    struct Case {
        std::string name;
        std::string text;
    };
    const std::string longValue(300, 'x');
    // Dxf's 4 lines plus 5 more, the last without a line feed, make 9 lines; the CR LF case has 6
    // and the long-line case 4.
    const Case cases[] = {
        {"odd count, last line unended", Dxf({{"0", "SECTION"}, {"2", "ENTITIES"}}) + "  0\nLINE\n  0\nENDSEC\n  0"},
        {"CR LF ends", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n"},
        {"a long line", Dxf({{"999", longValue}, {"0", "EOF"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSheet(c.text);
        EXPECT_EQ(Form2->StatusBar1->SimpleText(), "MaxLineNo = " + std::to_string(Form1->FLineCount));
    }
    // FLineCount is left by the last case, the long line's 2 pairs.
    EXPECT_EQ(Form1->FLineCount, 4);
}

TEST_F(DataSheetScanTest, LongLineKeepsThePairsInStep)
{
    const std::string longValue(300, 'A');
    OpenSheet(Dxf(Join({Section("HEADER", {{"9", "$PROJECTNAME"}, {"1", longValue}, {"9", "$ACADVER"}, {"1", "AC1009"}}),
                        Section("TABLES", {{"0", "TABLE"}, {"2", "LAYER"}, {"0", "LAYER"}, {"2", "0"}, {"62", "7"},
                                           {"6", "CONTINUOUS"}, {"0", "ENDTAB"}}),
                        Section("ENTITIES", {{"0", "LINE"}, {"8", "0"}, {"0", "TEXT"}, {"8", "0"}}),
                        Pairs{{"0", "EOF"}}})));
    // The release name comes from $ACADVER, which follows the 300-character value, so it is right
    // only if that value was read as one line.
    EXPECT_EQ(Form2->Edit1->Text(), "GX-5 R12J LT2");
    EXPECT_EQ(Form2->Edit11->Text(), "1");
    EXPECT_EQ(Counts(CountRow("LINE")), std::make_pair(0, 1));
    EXPECT_EQ(Counts(CountRow("TEXT")), std::make_pair(0, 1));
    // Nothing from the long line was counted as a stray entity.
    EXPECT_EQ(Counts(CountRow("その他")), std::make_pair(0, 0));
}

TEST_F(DataSheetScanTest, FileWhoseSizeReadsZeroShowsAFullBar)
{
    // A kernel file reads as 0 bytes long, yet gives lines.
    Form1->FInputFileName = "/proc/self/status";
    Pick(Form1->N6);
    EXPECT_TRUE(Form2->Visible());
    // A size of 0 must not leave the bar short of full.
    EXPECT_GE(Form3->ProgressBar1->Position(), 100);
    EXPECT_GT(Form1->FBytesRead, 0);
    EXPECT_NE(Form2->StatusBar1->SimpleText(), "MaxLineNo = 0");
}

TEST_F(DataSheetScanTest, PairsReadAcrossTheReadersRefillsStayWhole)
{
    // Some 3 MB of linetypes, descriptions of every length up to 60, so that the reader refills between a
    // pair's code and its value and between pairs.
    const int count = 50'000;
    Pairs entries = {{"0", "TABLE"}, {"2", "LTYPE"}};
    for (int i = 1; i <= count; ++i) {
        entries.push_back({"0", "LTYPE"});
        entries.push_back({"2", "LT" + std::to_string(i)});
        // i % 61 gives descriptions of 0 to 60 characters, including empty ones.
        entries.push_back({"3", std::string(static_cast<std::size_t>(i % 61), 'd')});
    }
    entries.push_back({"0", "ENDTAB"});
    OpenSheet(Dxf(Join({Section("TABLES", entries), Section("ENTITIES", {{"0", "LINE"}}), Pairs{{"0", "EOF"}}})));

    // Stops the test before the row loop if the table is shorter than the 50,000 linetypes.
    ASSERT_EQ(Form2->Edit12->Text(), std::to_string(count));
    int wrong = 0;
    // Counting mismatches keeps a broken read to one failure instead of thousands.
    for (int i = 1; i <= count; ++i)
        if (Form2->StringGrid2->Cells(1, i) != ("LT" + std::to_string(i)).c_str() ||
            Form2->StringGrid2->Cells(2, i) != std::string(static_cast<std::size_t>(i % 61), 'd').c_str())
            ++wrong;
    EXPECT_EQ(wrong, 0);
    // The LINE after the large table is still found, so the pairs stayed aligned to the end.
    EXPECT_EQ(Counts(CountRow("LINE")), std::make_pair(0, 1));
}

TEST(SheetLineTest, ReadSheetLineTrimsTheLineAndCountsItAsRead)
{
    const struct {
        std::string line;
        bool lineFeed;
        std::string trimmed;
        long long counted; // its bytes, the line feed and one more
    } cases[] = {
        {"  LINE \t", true, "LINE", 10},
        {std::string("\x01" "0\x1f", 3), true, "0", 5},
        // Without a line feed (a last line, a piece of a long line) the last character stays.
        {"AB", false, "AB", 3},
        {"   ", true, "", 5},
        {"", false, "", 1},
    };
    for (const auto& c : cases) {
        // A fresh scan for each case, starting at 100, shows the count is added to, not
        // overwritten.
        TSheetScan scan;
        scan.BytesRead = 100;
        // The control characters \x01 and \x1f are trimmed like spaces, leaving "0".
        EXPECT_EQ(ReadSheetLine(scan, c.line, c.lineFeed), c.trimmed) << c.line;
        EXPECT_EQ(scan.BytesRead, 100 + c.counted) << c.line;
    }
}
