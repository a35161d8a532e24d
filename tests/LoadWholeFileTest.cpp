// Whole-file loads: rows, line limit, line ends, progress, cancel, failures and the load guard.
#include "LoadTestSupport.h"
#include "platform/TextCodec.h"

namespace {

// One row of the limit table: the bytes written to the file, the limit text set before the load,
// and what the grid, the counters and the status must hold afterwards.
struct Outcome {
    const char* what;
    std::string bytes;
    std::string limit;
    int lineCount, cutRow, firstFileLine, lastFileLine;
    // Otherwise the number of lines the file holds, which the over-limit status reports although
    // fewer rows are kept.
    int linesCounted; // -1: the whole file is held and the status names it
};

} // namespace

using LoadWholeFileTest = LoadTest;

TEST_F(LoadWholeFileTest, OutcomesByLimit)
{
    // A limit equal to the line count already counts as met, so "5" on five lines cuts at 5 and
    // beeps. A limit of 0 or below still keeps one row: "0" and "-3" on eight lines both leave row
    // 1 and a status counting all 8.
    const Outcome outcomes[] = {
        {"five lines", NumberedLines(5), "10000", 5, 0, 0, 0, -1},
        {"limit met by the last line", NumberedLines(5), "5", 5, 5, 1, 5, 5},
        {"limit exceeded", NumberedLines(8), "5", 5, 5, 1, 5, 8},
        {"limit 0", NumberedLines(8), "0", 1, 1, 1, 1, 8},
        {"negative limit", NumberedLines(8), "-3", 1, 1, 1, 1, 8},
        {"empty file", "", "10000", 0, 0, 0, 0, -1},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.what);
        // Beeps pile up across loads; clearing them here lets the beep check see only this case's
        // load.
        beeps.clear();
        // Every case rewrites the same file name, so FInputFileName is compared with the path this
        // case wrote.
        const std::string path = WriteFile("whole.dxf", o.bytes).string();
        SetLimit(o.limit);
        LoadWholeFile(Form1, path);

        EXPECT_EQ(Form1->FLineCount, o.lineCount);
        EXPECT_EQ(Form1->Edit1->Text(), std::to_string(o.lineCount));
        EXPECT_EQ(Form1->FCutRow, o.cutRow);
        EXPECT_EQ(Form1->FFirstFileLine, o.firstFileLine);
        EXPECT_EQ(Form1->FLastFileLine, o.lastFileLine);
        EXPECT_EQ(Form1->FSectionName, "");
        EXPECT_EQ(Form1->FInputFileName, path);
        EXPECT_EQ(Form1->FCursorRow, 1);
        // The grid never drops below 21 rows, the header plus 20: five lines give 21, while more
        // lines give one row per line plus the header row.
        EXPECT_EQ(Form1->StringGrid1->RowCount(), std::max(21, o.lineCount + 1));
        for (int r = 1; r <= o.lineCount; ++r) {
            // ASSERT stops the case at the first wrong row, so one misplaced line does not flood
            // the run with a failure for every row below it.
            ASSERT_EQ(Cell(0, r), FormatLineNo(r).str());
            ASSERT_EQ(Cell(1, r), "line" + std::to_string(r));
        }
        EXPECT_TRUE(BlankAfter(o.lineCount));
        // Item 0 is chosen and BitBtn1 enabled only when some row was loaded; the empty file
        // leaves the radio group with no item (-1).
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), o.lineCount > 0 ? 0 : -1);
        EXPECT_EQ(Form1->BitBtn1->Enabled(), o.lineCount > 0);
        // Saving stays allowed after a full load, an empty one and a cut one alike; only a cancel
        // turns it off.
        EXPECT_TRUE(Form1->Save1->Enabled());
        EXPECT_FALSE(Form3->Visible());
        EXPECT_FALSE(Form1->Edit28->Visible());
        if (o.linesCounted < 0) {
            EXPECT_EQ(Status(), kOpening + path);
            EXPECT_TRUE(beeps.empty());
        } else {
            // The over-limit status carries the file's full line count, and exactly one beep is
            // heard, made while that status was showing.
            EXPECT_EQ(Status(), kLineOver + " " + std::to_string(o.linesCounted) + "行あります");
            EXPECT_EQ(BeepStatuses(), std::vector<std::string>{kLineOver});
        }
    }
}

TEST_F(LoadWholeFileTest, EveryLineIsOneRowWhateverItsEndOrLength)
{
    // Only LF ends a line: a CR just before LF is dropped, a lone CR stays inside the row ("x\ry"
    // is one row), leading and trailing blanks are kept, and a last line with no line end still
    // becomes a row, even one of 3,000,000 bytes.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"no final line end", "a\nlast", {"a", "last"}},
        {"CR LF, no final line end", "a\r\nlast", {"a", "last"}},
        {"CR not before LF", "x\ry\n", {"x\ry"}},
        {"blanks and empty lines kept", "  0\n\nEOF \n", {"  0", "", "EOF "}},
        {"long lines", std::string(300, 'a') + "\n" + std::string(5000, 'b') + "\nend\n",
         {std::string(300, 'a'), std::string(5000, 'b'), "end"}},
        {"line longer than the read buffer", std::string(3'000'000, 'c') + "\r\nend", {std::string(3'000'000, 'c'), "end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWholeFile(Form1, WriteFile("ends.dxf", c.bytes).string());
        // The count of rows expected; the line number in column 0 of the last one shows that no
        // row was split off or merged.
        const int n = static_cast<int>(c.rows.size());
        EXPECT_EQ(Form1->FLineCount, n);
        EXPECT_EQ(Rows(1, n), c.rows);
        EXPECT_EQ(Cell(0, n), FormatLineNo(n).str());
    }
}

TEST_F(LoadWholeFileTest, ManyLinesOfEveryLengthComeWholeAcrossReadChunks)
{
    // About 2.5 MB: chunk boundaries fall inside lines and between CR and LF.
    std::string bytes;
    std::vector<std::string> lines;
    // Line i is i % 17 x's followed by the number i, so lengths keep changing; every third line
    // ends with LF and the others with CR LF, so both line ends occur in one file.
    for (int i = 0; i < 250'000; ++i) {
        lines.push_back(std::string(static_cast<std::size_t>(i % 17), 'x') + std::to_string(i));
        bytes += lines.back() + (i % 3 == 0 ? "\n" : "\r\n");
    }
    // Raised above the 250,000 lines so that no cut happens.
    SetLimit("300000");
    LoadWholeFile(Form1, WriteFile("many.dxf", bytes).string());
    ASSERT_EQ(Form1->FLineCount, 250'000);
    EXPECT_EQ(Rows(1, 250'000), lines);
    // Line numbers are right-aligned in eight characters, so row 250000 reads "  250000".
    EXPECT_EQ(Cell(0, 250'000), "  250000");
}

TEST_F(LoadWholeFileTest, NextLoadReplacesTheRowsAndTheCutOfTheLast)
{
    // Limit 30 on 40 lines cuts at row 30, leaving the header plus 30 rows.
    SetLimit("30");
    LoadWholeFile(Form1, WriteFile("long.dxf", NumberedLines(40)).string());
    ASSERT_EQ(Form1->FCutRow, 30);
    ASSERT_EQ(Form1->StringGrid1->RowCount(), 31);

    // The limit is still 30, but five lines fit, so the cut values fall back to 0 and the grid
    // shrinks to its 21-row floor.
    LoadWholeFile(Form1, WriteFile("short.dxf", NumberedLines(5)).string());
    EXPECT_EQ(Form1->FLineCount, 5);
    EXPECT_EQ(Form1->FCutRow, 0);
    EXPECT_EQ(Form1->FFirstFileLine, 0);
    EXPECT_EQ(Form1->FLastFileLine, 0);
    EXPECT_EQ(Form1->StringGrid1->RowCount(), 21);
    EXPECT_TRUE(BlankAfter(5));
    // Row 25 held "line25" from the first load; it must not come back.
    EXPECT_EQ(Cell(1, 25), "");
}

TEST_F(LoadWholeFileTest, CancelKeepsTheRowsReadAndForbidsSaving)
{
    // closeAt counts line pumps from 1, and closing on pump k keeps the k - 1 lines already read:
    // pump 10 keeps 9, pump 1 keeps none. Under limit 5, pump 20 keeps the 5 rows of the cut; the
    // status counts the 19 lines seen, and the over-limit beep comes before the cancel beep.
    const struct {
        const char* what;
        std::string limit;
        int closeAt; // line pump at which the progress window is closed
        int lineCount, cutRow;
        std::string status;
        std::vector<std::string> beepStatuses;
    } cases[] = {
        {"before the limit", "10000", 10, 9, 0, kCancelled, {kCancelled}},
        {"at the first line", "10000", 1, 0, 0, kCancelled, {kCancelled}},
        {"after the limit", "5", 20, 5, 5, kCancelled + " 19行あります", {kLineOver, kCancelled}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        beeps.clear();
        SetLimit(c.limit);
        // Closing the progress window during a line pump is how the user cancels a load.
        OnLinePump([&](int k) {
            if (k == c.closeAt)
                CloseWindow(Form3);
        });
        LoadWholeFile(Form1, WriteFile("cancel.dxf", NumberedLines(50)).string());

        EXPECT_EQ(Form1->FLineCount, c.lineCount);
        EXPECT_EQ(Form1->FCutRow, c.cutRow);
        if (c.lineCount > 0)
            EXPECT_EQ(Cell(1, c.lineCount), "line" + std::to_string(c.lineCount));
        EXPECT_TRUE(BlankAfter(c.lineCount));
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(BeepStatuses(), c.beepStatuses);
        // A cancelled load leaves only part of the file in the grid, so both save commands must be
        // off.
        EXPECT_FALSE(Form1->Save1->Enabled());
        EXPECT_FALSE(Form1->SaveAs1->Enabled());
        EXPECT_FALSE(Form3->Visible());
    }

    // The next load clears the flag its predecessor left and may be saved again.
    OnPump([](int) {});
    SetLimit("10000");
    LoadWholeFile(Form1, WriteFile("again.dxf", NumberedLines(50)).string());
    EXPECT_EQ(Form1->FLineCount, 50);
    EXPECT_TRUE(Form1->Save1->Enabled());
    EXPECT_TRUE(Form1->SaveAs1->Enabled());
}

TEST_F(LoadWholeFileTest, FileThatCannotBeOpenedChangesNothingButTheName)
{
    // A real drawing first, so that rows and a three-entry ListBox1 are there for the failed open
    // to leave or clear.
    LoadWholeFile(Form1, DataPath("sections.dxf"));
    ASSERT_EQ(Form1->ListBox1->Items.Count(), 3);
    const int rows = Form1->FLineCount;
    beeps.clear();

    // A path in the temporary folder that nothing has written, so opening it fails.
    const std::string missing = (TempDir() / "missing.dxf").string();
    LoadWholeFile(Form1, missing);
    EXPECT_EQ(Status(), kOpening + missing + "を開けません！");
    EXPECT_EQ(BeepStatuses(), std::vector<std::string>{kOpening + missing + "を開けません！"});
    EXPECT_EQ(Form1->FInputFileName, missing);
    EXPECT_EQ(Form1->FLineCount, rows);
    // "999" is row 1 of sections.dxf and must still be there.
    EXPECT_EQ(Cell(1, 1), "999");
    // The list box is the one thing besides the name that a failed open clears.
    EXPECT_EQ(Form1->ListBox1->Items.Count(), 0);
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(LoadWholeFileTest, DirectoryIsNotOpened)
{
    LoadWholeFile(Form1, WriteFile("first.dxf", NumberedLines(5)).string());
    beeps.clear();
    const std::string folder = (TempDir() / "folder.dxf").string();
    // The path exists, so the failure comes from its being a folder, and gives the same message as
    // a missing file.
    std::filesystem::create_directories(folder);
    LoadWholeFile(Form1, folder);
    EXPECT_EQ(Status(), kOpening + folder + "を開けません！");
    EXPECT_EQ(BeepStatuses(), std::vector<std::string>{kOpening + folder + "を開けません！"});
    EXPECT_EQ(Form1->FLineCount, 5);
    EXPECT_EQ(Cell(1, 5), "line5");
    // A failed open does not take saving away from the rows still held.
    EXPECT_TRUE(Form1->Save1->Enabled());
    EXPECT_FALSE(Form3->Visible());
}

TEST_F(LoadWholeFileTest, LoadOverRowsOfTheLastFileKeepsNoneOfThem)
{
    // 16 MB of lines long enough to be held apart from the grid's rows, then a short file.
    std::string big;
    // Each line is about 40 bytes, so the 400,000 lines come to about 16 MB.
    for (int i = 1; i <= 400'000; ++i)
        big += "a line of the first file, number " + std::to_string(i) + "\n";
    SetLimit("500000");
    LoadWholeFile(Form1, WriteFile("big.dxf", big).string());
    ASSERT_EQ(Form1->FLineCount, 400'000);
    // The room the grid's store holds after the big load; after the small load it must drop below
    // half of this.
    const std::size_t held = Form1->StringGrid1->Store().CapacityBytes();

    std::string small;
    for (int i = 1; i <= 30; ++i)
        small += "second file line " + std::to_string(i) + "\n";
    LoadWholeFile(Form1, WriteFile("small.dxf", small).string());
    ASSERT_EQ(Form1->FLineCount, 30);
    EXPECT_EQ(Cell(1, 1), "second file line 1");
    EXPECT_EQ(Cell(1, 30), "second file line 30");
    EXPECT_EQ(Cell(1, 31), "");
    // A row deep inside the old file's rows must be empty, not left over.
    EXPECT_EQ(Cell(1, 119'999), "");
    EXPECT_EQ(Cell(0, 31), "");
    // Clearing the cells is not enough: the store must give back most of the room the old rows
    // took.
    EXPECT_LT(Form1->StringGrid1->Store().CapacityBytes(), held / 2);
}

TEST_F(LoadWholeFileTest, LimitThatIsNotANumberStopsBeforeTheFileIsOpened)
{
    LoadWholeFile(Form1, WriteFile("first.dxf", NumberedLines(5)).string());
    // Open descriptors before the load; an equal count afterwards shows the bad limit ended the
    // load before any file was opened or left open.
    const int fds = OpenFileDescriptors();
    SetLimit("abc");
    // Guard runs the load so that the non-integer limit ends as a single message box and the test
    // goes on to check what the load left.
    Application->Guard([&] { LoadWholeFile(Form1, WriteFile("second.dxf", NumberedLines(9)).string()); });

    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, "'abc' は整数ではありません");
    EXPECT_EQ(OpenFileDescriptors(), fds);
    EXPECT_FALSE(Form3->Visible());
    // The load-running flag is released even though the load stopped on the bad limit.
    EXPECT_FALSE(LoadRunning(Form1));
    EXPECT_EQ(Form1->FLineCount, 5);
    EXPECT_EQ(Cell(1, 5), "line5");
}

TEST_F(LoadWholeFileTest, BarShowsTheShareOfBytesReadRoundedUp)
{
    // CR LF lines of 0 to 6 characters: the bytes counted are the file's own, so the bar ends at 100.
    std::string bytes;
    std::vector<long long> readBefore; // bytes read when each line's pump runs
    // Line i is i % 7 x's followed by CR LF; readBefore keeps the offset where each line starts,
    // which is the count of bytes read when that line's pump runs.
    for (int i = 0; i < 150; ++i) {
        readBefore.push_back(static_cast<long long>(bytes.size()));
        bytes += std::string(static_cast<std::size_t>(i % 7), 'x') + "\r\n";
    }
    const auto size = static_cast<long long>(bytes.size());
    std::vector<int> expected;
    for (const long long read : readBefore)
        expected.push_back(static_cast<int>((read * 100 + size - 1) / size));
    std::vector<int> positions;
    OnLinePump([&](int) { positions.push_back(Form3->ProgressBar1->Position()); });
    LoadWholeFile(Form1, WriteFile("bar.dxf", bytes).string());
    EXPECT_EQ(positions, expected);
    // Once the last line is read the bytes counted equal the file's size, so the bar ends at 100.
    EXPECT_EQ(Form3->ProgressBar1->Position(), 100);

    LoadWholeFile(Form1, WriteFile("empty.dxf", "").string());
    // With no bytes there is nothing to divide, and the bar stays at 0.
    EXPECT_EQ(Form3->ProgressBar1->Position(), 0);

    // A file that reports no size but has lines.
    LoadWholeFile(Form1, "/proc/self/status");
    EXPECT_GT(Form1->FLineCount, 0);
    EXPECT_EQ(Form3->ProgressBar1->Position(), 100);
}

TEST_F(LoadWholeFileTest, CommandsAreRefusedWhileALoadRuns)
{
    // Asked once in the layer pass (before the progress window shows) and once in the line loop.
    std::vector<bool> refused;
    // Call 1 is the layer pass, before the progress window shows; the second check runs at the
    // first pump with the window visible, and refused.size() == 1 keeps it to that one pump. Each
    // refusal must beep exactly once.
    OnPump([&](int call) {
        if (call == 1 || (Form3->Visible() && refused.size() == 1)) {
            const std::size_t before = beeps.size();
            refused.push_back(RefusedDuringLoad(Form1));
            EXPECT_EQ(beeps.size(), before + 1);
        }
    });
    LoadWholeFile(Form1, DataPath("sections.dxf"));
    EXPECT_EQ(refused, (std::vector<bool>{true, true}));
    EXPECT_EQ(Form1->FLineCount, 112);

    // After the load the same command goes through without a beep, so the beep count stays at the
    // two refusals.
    EXPECT_FALSE(LoadRunning(Form1));
    EXPECT_FALSE(RefusedDuringLoad(Form1));
    EXPECT_EQ(beeps.size(), 2u);
}

TEST_F(LoadWholeFileTest, ClosingTheMainWindowEndsTheLoadAsACancel)
{
    // Closing the main window at line pump 3 keeps the two lines read, marks the application
    // terminated, and shows the cancel status.
    OnLinePump([&](int k) {
        if (k == 3)
            CloseWindow(Form1);
    });
    LoadWholeFile(Form1, WriteFile("closing.dxf", NumberedLines(50)).string());
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form1->FLineCount, 2);
    EXPECT_EQ(Status(), kCancelled);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_FALSE(LoadRunning(Form1));
}

TEST_F(LoadWholeFileTest, TypedTextFollowsTheEncodingOfTheRowsHeld)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string limit;
        bool shiftJis;
    } cases[] = {
        {"ASCII", "0\nLAYER\n", "10000", false},
        {"UTF-8", "0\nレイヤ\n", "10000", false},
        {"Shift-JIS", "0\n\x83\x8C\x83\x43\x83\x84\n", "10000", true},
        {"Shift-JIS in a line of three bytes", "0\nA\x83\x8C\n", "10000", true},
        {"Shift-JIS at the end of a long line", "0\nLAYER NAME \x83\x8C\n", "10000", true},
        // Read a word of eight bytes at a time: neither the first word nor one in the middle may be missed.
        {"Shift-JIS at the head of a long line", "0\n\x83\x8C" "LAYER NAME OF THE WALLS\n", "10000", true},
        {"Shift-JIS in the second word of a long line", "0\nLAYER NA\x83\x8C" "ME OF THE WALLS\n", "10000", true},
        {"Shift-JIS past the limit", "0\n\x83\x8C\x83\x43\x83\x84\n", "1", false},
    };
    for (const auto& c : cases) {
        SetShiftJisInput(!c.shiftJis);
        SetLimit(c.limit);
        LoadWholeFile(Form1, WriteFile("text.dxf", c.bytes).string());
        EXPECT_EQ(ShiftJisInput(), c.shiftJis) << c.what;
    }
}
