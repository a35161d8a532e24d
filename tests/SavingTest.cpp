// Saving whole and spliced, through the save dialog's seam, with the work file in a temporary folder.
#include <sys/stat.h>

#include "SavingSupport.h"

TEST_F(SavingTest, WholeSaveWritesTheRowsWithCrLfAndLeavesMarkedRowsOut)
{
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea"; // Shift-JIS text
    const std::string longLine(300, 'x');
    const std::string nul("a\0b", 3);
    struct Case {
        const char* what;
        std::string input;
        std::function<void()> edit;
        std::string output;
    };
    const Case cases[] = {
        {"12 lines with LF", LinesText(1, 12, "\n"), [] {}, LinesText(1, 12, "\r\n")},
        {"CR LF kept, bytes as read", "a\r\n" + sjis + "\r\n" + longLine + "\n" + nul + "\n", [] {},
         "a\r\n" + sjis + "\r\n" + longLine + "\r\n" + nul + "\r\n"},
        {"last line without line end", "a\nb", [] {}, "a\r\nb\r\n"},
        {"marked rows 5 and 6 left out, look-alikes kept", LinesText(1, 8, "\n"),
         [this] {
             ClickCell(1, 5);
             QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                               Form1->StringGrid1->CellRect(1, 6).center());
             Pick(Form1->Delete2);
             Form1->StringGrid1->SetCell(1, 7, "DELETE LINE ********** ");
             Form1->StringGrid1->SetCell(1, 8, "delete line **********");
         },
         LinesText(1, 4, "\r\n") + "DELETE LINE ********** \r\ndelete line **********\r\n"},
        {"a 300-character row typed in", "a\n", [&] { Form1->StringGrid1->SetCell(1, 1, longLine); },
         longLine + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = WriteFile("in.dxf", c.input);
        const fs::path output = TempDir() / "out.dxf";
        Open(input);
        c.edit();
        beeps.clear();
        Save(output);
        EXPECT_TRUE(SameBytes(ReadBytes(output), c.output));
        EXPECT_EQ(Status(), kSavedAs + output.string());
        EXPECT_TRUE(beeps.empty());
    }
    EXPECT_EQ(dialogTitles.back(), "名前をつけて保存");
    EXPECT_EQ(dialogNames.back(), (TempDir() / "in.dxf").string());
    EXPECT_FALSE(fs::exists(WorkFile()));
}

TEST_F(SavingTest, SaveWhileACellIsBeingEditedWritesTheTypedText)
{
    Open(WriteFile("in.dxf", "a\nb\nc\n"));
    TypeIntoCell(2, "typed");
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    const fs::path output = TempDir() / "out.dxf";
    Save(output);
    EXPECT_EQ(ReadBytes(output), "a\r\ntyped\r\nc\r\n");

    // Escape puts the row back as it was before the typing.
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    PressKey(CellEditor(), Qt::Key_Escape);
    EXPECT_FALSE(Form1->StringGrid1->Editing());
    Save(output);
    EXPECT_EQ(ReadBytes(output), "a\r\nb\r\nc\r\n");
}

TEST_F(SavingTest, DialogTitlesCancelAndNothingLoaded)
{
    Pick(Form1->Save1);
    EXPECT_EQ(Status(), "ﾌｧｲﾙが読込まれていません！");
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, "ﾌｧｲﾙが読込まれていません！");
    EXPECT_TRUE(dialogTitles.empty());

    Open(WriteFile("in.dxf", "a\n"));
    const fs::path output = TempDir() / "out.dxf";
    Save(output, &TForm1::Save1);
    EXPECT_EQ(dialogTitles.back(), "上書き保存");
    Save("", &TForm1::SaveAs1);
    EXPECT_EQ(dialogTitles.back(), "名前をつけて保存");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(SameBytes(ReadBytes(output), "a\r\n"));
    EXPECT_EQ(Names(TempDir()), (std::vector<std::string>{"in.dxf", "out.dxf", "program"}));
}

TEST_F(SavingTest, SplicedSaveOfACutLoadAlsoOverTheInputTwice)
{
    const fs::path input = WriteFile("in.dxf", LinesText(1, 50000, "\n"));
    Open(input);
    ASSERT_EQ(Form1->FCutRow, 10000);
    ClickCell(1, 1);
    for (int i = 0; i < 3; ++i)
        CtrlKey(Qt::Key_D);
    ClickCell(1, 1);
    QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Form1->StringGrid1->CellRect(1, 2).center());
    Pick(Form1->Delete2); // line4 and line5
    const std::string expected = LinesText(6, 50000, "\r\n");

    const fs::path output = TempDir() / "out.dxf";
    Save(output);
    EXPECT_TRUE(SameBytes(ReadBytes(output), expected));
    EXPECT_EQ(Status(), kSavedAs + output.string());
    EXPECT_TRUE(SameBytes(ReadBytes(WorkFile()), LinesText(1, 50000, "\r\n")));

    Save(input, &TForm1::Save1);
    EXPECT_EQ(dialogNames.back(), input.string());
    EXPECT_TRUE(SameBytes(ReadBytes(input), expected));

    // line6 goes too; the lines after the grid's are neither lost nor repeated.
    ClickCell(1, 3);
    CtrlKey(Qt::Key_D);
    Save(input, &TForm1::Save1);
    EXPECT_TRUE(SameBytes(ReadBytes(input), LinesText(7, 50000, "\r\n")));
    EXPECT_EQ(Names(programDir_), (std::vector<std::string>{"workdxf000"}));
}

TEST_F(SavingTest, SplicedSaveKeepsTheInputsOwnLastLineEnd)
{
    const fs::path input = WriteFile("in.dxf", "a\nb\nc\r\nd");
    Open(input, "2");
    Form1->StringGrid1->SetCell(1, 2, "B");
    Save(TempDir() / "out.dxf");
    EXPECT_TRUE(SameBytes(ReadBytes(TempDir() / "out.dxf"), "a\r\nB\r\nc\r\nd"));
}

TEST_F(SavingTest, InputOrOutputThatIsTheWorkFile)
{
    const std::string text = LinesText(1, 30, "\n");
    fs::create_directories(programDir_);
    std::ofstream(WorkFile(), std::ios::binary) << text;
    Open(WorkFile(), "10");
    Form1->StringGrid1->SetCell(1, 1, "first");
    const fs::path output = TempDir() / "out.dxf";
    Save(output);
    const std::string expected = "first\r\n" + LinesText(2, 30, "\r\n");
    EXPECT_TRUE(SameBytes(ReadBytes(output), expected));
    // The work copy now stands in the input's place with the same lines: a save still splices from it.
    fs::remove(output);
    Save(output);
    EXPECT_TRUE(SameBytes(ReadBytes(output), expected));

    Open(output, "10");
    Form1->StringGrid1->SetCell(1, 2, "second");
    Save(WorkFile());
    EXPECT_TRUE(SameBytes(ReadBytes(WorkFile()), "first\r\nsecond\r\n" + LinesText(3, 30, "\r\n")));
    EXPECT_EQ(Status(), kSavedAs + WorkFile().string());
}

TEST_F(SavingTest, SectionLoadSavesTheWholeSection)
{
    const std::string head = "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    const std::string entities = LinesText(1, 20, "\n");
    const std::string tail = "  0\nSECTION\n  2\nOBJECTS\n  0\nENDSEC\n  0\nEOF\n";
    const auto crlf = [](std::string text) {
        std::string out;
        for (const char c : text)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    struct Case {
        const char* what;
        std::string file;
        std::string limit;
        std::string output;
        bool workCopy;
    };
    const Case cases[] = {
        {"cut by the limit", head + entities + "  0\nENDSEC\n" + tail, "10",
         crlf("0\nSECTION\n2\nENTITIES\nLINE\n" + LinesText(2, 20, "\n") + "  0\nENDSEC\n"), true},
        {"cut, without an end", head + entities, "10", crlf("0\nSECTION\n2\nENTITIES\nLINE\n" + LinesText(2, 20, "\n")),
         true},
        {"whole", head + entities + "  0\nENDSEC\n" + tail, "10000",
         crlf("0\nSECTION\n2\nENTITIES\nLINE\n" + LinesText(2, 20, "\n") + "  0\nENDSEC\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(WorkFile());
        Open(WriteFile("in.dxf", c.file), c.limit, &TForm1::Open6);
        ASSERT_EQ(Form1->FSectionName, "ENTITIES");
        Form1->StringGrid1->SetCell(1, 5, "LINE");
        // Rows held but not written: an insert and a delete keep the count of file lines held.
        ClickCell(1, 6);
        CtrlKey(Qt::Key_I);
        CtrlKey(Qt::Key_D);
        Save(TempDir() / "out.dxf");
        EXPECT_TRUE(SameBytes(ReadBytes(TempDir() / "out.dxf"), c.output));
        EXPECT_EQ(fs::exists(WorkFile()), c.workCopy);
    }
    // A whole section is saved from the grid alone, also once its input is gone.
    fs::remove(TempDir() / "in.dxf");
    Save(TempDir() / "out2.dxf");
    EXPECT_TRUE(SameBytes(ReadBytes(TempDir() / "out2.dxf"), cases[2].output));
}

TEST_F(SavingTest, FailedSavesLeaveTheOutputAsItWas)
{
    struct Case {
        const char* what;
        std::function<fs::path()> prepare; // returns the output
        std::string limit;
    };
    const Case cases[] = {
        {"a folder in the output's place",
         [this] {
             fs::create_directories(TempDir() / "dir.dxf");
             return TempDir() / "dir.dxf";
         },
         "10000"},
        {"a missing folder", [this] { return TempDir() / "missing" / "out.dxf"; }, "10000"},
        {"no work file in the program's folder",
         [this] {
             programDir_ = TempDir() / "missing";
             return TempDir() / "old.dxf";
         },
         "3"},
        {"the input gone since the load",
         [this] {
             fs::remove(TempDir() / "in.dxf");
             return TempDir() / "old.dxf";
         },
         "3"},
        {"a write failing in mid-file, whole",
         [this] {
             seams::fileWrite = [](int fd, const char* data, std::size_t size) -> long {
                 return size > 20 ? -1 : static_cast<long>(::write(fd, data, size));
             };
             return TempDir() / "old.dxf";
         },
         "10000"},
        {"a write failing in mid-file, spliced",
         [this] {
             seams::fileWrite = [](int fd, const char* data, std::size_t size) -> long {
                 return size > 40 ? -1 : static_cast<long>(::write(fd, data, size));
             };
             return TempDir() / "old.dxf";
         },
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(TempDir() / "old.dxf", std::ios::binary) << "old\n";
        Open(WriteFile("in.dxf", LinesText(1, 10, "\n")), c.limit);
        const fs::path output = c.prepare();
        beeps.clear();
        Save(output);
        EXPECT_EQ(Status(), output.string() + kCannotSave);
        EXPECT_TRUE(beeps.empty());
        EXPECT_TRUE(SameBytes(ReadBytes(TempDir() / "old.dxf"), "old\n"));
        // No half-written file is left behind, under any name.
        for (const fs::path& folder : {TempDir(), TempDir() / "program"})
            for (const std::string& name : Names(folder))
                EXPECT_TRUE(name == "dir.dxf" || name == "in.dxf" || name == "old.dxf" || name == "program" ||
                            name == "workdxf000")
                    << name;
        seams::fileWrite = nullptr;
        programDir_ = TempDir() / "program";
    }
}

TEST_F(SavingTest, ReplacedOutputKeepsItsMode)
{
    const fs::path input = WriteFile("in.dxf", LinesText(1, 10, "\n"));
    const fs::path output = WriteFile("out.dxf", "old\n");
    ::chmod(output.c_str(), 0640);
    Open(input, "5");
    Save(output);
    EXPECT_TRUE(SameBytes(ReadBytes(output), LinesText(1, 10, "\r\n")));
    struct stat info {};
    ASSERT_EQ(::stat(output.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SavingTest, ALinkOrADeviceAsOutputIsWrittenThroughNotReplaced)
{
    Open(WriteFile("in.dxf", "a\n"));
    const fs::path target = WriteFile("target.dxf", "old\n");
    const fs::path link = TempDir() / "link.dxf";
    fs::create_symlink(target, link);
    Save(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(SameBytes(ReadBytes(target), "a\r\n"));

    Save("/dev/null");
    EXPECT_EQ(Status(), kSavedAs + "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}
