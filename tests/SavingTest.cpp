// Saving whole and spliced, through the save dialog's seam, with the work file in a temporary folder.
#include <sys/stat.h>

#include "LoadTestSupport.h"
#include "SavingSupport.h"

TEST_F(SavingTest, WholeSaveWritesTheRowsWithCrLfAndLeavesMarkedRowsOut)
{
    // Non-ASCII bytes that must come out unchanged.
    const std::string sjis = "\x93\xfa\x96\x7b\x8c\xea"; // Shift-JIS text
    const std::string longLine(300, 'x');
    // Built with a length so the NUL is kept; a plain literal would end the string at it.
    const std::string nul("a\0b", 3);
    struct Case {
        const char* what;
        std::string input;
        std::function<void()> edit;
        std::string output;
    };
    // Each row gets CR LF: a LF becomes CR LF, an existing CR LF is not doubled, and a last line
    // with no line end gains one.
    const Case cases[] = {
        {"12 lines with LF", LinesText(1, 12, "\n"), [] {}, LinesText(1, 12, "\r\n")},
        {"CR LF kept, bytes as read", "a\r\n" + sjis + "\r\n" + longLine + "\n" + nul + "\n", [] {},
         "a\r\n" + sjis + "\r\n" + longLine + "\r\n" + nul + "\r\n"},
        {"last line without line end", "a\nb", [] {}, "a\r\nb\r\n"},
        {"marked rows 5 and 6 left out, look-alikes kept", LinesText(1, 8, "\n"),
         [this] {
             // A click on row 5 and a shift-click on row 6 select both rows; Delete2 then keeps
             // them out of the output, as the expected text shows.
             ClickCell(1, 5);
             QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                               Form1->StringGrid1->CellRect(1, 6).center());
             Pick(Form1->Delete2);
             // Rows 7 and 8 get texts that are saved as typed, trailing space and case included;
             // only the marked rows are left out.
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
        // Cleared so that only the save's own beeps count.
        beeps.clear();
        Save(output);
        EXPECT_TRUE(SameBytes(ReadBytes(output), c.output));
        EXPECT_EQ(Status(), kSavedAs + output.string());
        EXPECT_TRUE(beeps.empty());
    }
    // After the loop, the last dialog opened has this title and offered the input's name, in.dxf,
    // as its file name.
    EXPECT_EQ(dialogTitles.back(), "名前をつけて保存");
    EXPECT_EQ(dialogNames.back(), (TempDir() / "in.dxf").string());
    // A whole load keeps no work file.
    EXPECT_FALSE(fs::exists(WorkFile()));
}

TEST_F(SavingTest, RowsBelowTheLinesTakeNoTypingAndAreNotSaved)
{
    const fs::path output = TempDir() / "out.dxf";
    // Three lines load into three rows; rows 4 to 20 are empty filler that no way of opening an
    // editor reaches, and the save writes only the three lines.
    Open(WriteFile("in.dxf", LinesText(1, 3, "\n")));
    for (const int filler : {4, 20})
        EXPECT_EQ(WaysThatOpenAnEditor(filler), std::vector<std::string>{}) << filler;
    for (int r = 4; r <= 20; ++r)
        EXPECT_EQ(Cell(1, r), "") << r;
    Save(output);
    EXPECT_TRUE(SameBytes(ReadBytes(output), LinesText(1, 3, "\r\n")));
    EXPECT_EQ(Status(), kSavedAs + output.string());
}

TEST_F(SavingTest, SaveWhileACellIsBeingEditedWritesTheTypedText)
{
    Open(WriteFile("in.dxf", "a\nb\nc\n"));
    // TypeIntoCell leaves the editor open on row 2; the save takes "typed" from it without closing
    // it, as the assertion before Escape checks.
    TypeIntoCell(2, "typed");
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    const fs::path output = TempDir() / "out.dxf";
    Save(output);
    EXPECT_EQ(ReadBytes(output), "a\r\ntyped\r\nc\r\n");

    // Escape puts the row back as it was before the typing.
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    // Escape drops "typed", so the next save writes "b" again.
    PressKey(CellEditor(), Qt::Key_Escape);
    EXPECT_FALSE(Form1->StringGrid1->Editing());
    Save(output);
    EXPECT_EQ(ReadBytes(output), "a\r\nb\r\nc\r\n");
}

TEST_F(SavingTest, DialogTitlesCancelAndNothingLoaded)
{
    // With nothing loaded Save1 sets the status, beeps once with that same status and opens no
    // dialog.
    Pick(Form1->Save1);
    EXPECT_EQ(Status(), "ﾌｧｲﾙが読込まれていません！");
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, "ﾌｧｲﾙが読込まれていません！");
    EXPECT_TRUE(dialogTitles.empty());

    Open(WriteFile("in.dxf", "a\n"));
    const fs::path output = TempDir() / "out.dxf";
    // Save1 onto a new name opens its dialog under its own title.
    Save(output, &TForm1::Save1);
    EXPECT_EQ(dialogTitles.back(), "上書き保存");
    // An empty answer makes the seam return false, as a cancel does: the status is cleared and
    // out.dxf keeps "a\r\n".
    Save("", &TForm1::SaveAs1);
    EXPECT_EQ(dialogTitles.back(), "名前をつけて保存");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(SameBytes(ReadBytes(output), "a\r\n"));
    // Names are sorted; "program" is the folder SetUp makes, and no other file appeared.
    EXPECT_EQ(Names(TempDir()), (std::vector<std::string>{"in.dxf", "out.dxf", "program"}));
}

TEST_F(SavingTest, SplicedSaveOfACutLoadAlsoOverTheInputTwice)
{
    // 50000 lines with the default limit of 10000 lines: the grid is cut at row 10000.
    const fs::path input = WriteFile("in.dxf", LinesText(1, 50000, "\n"));
    Open(input);
    ASSERT_EQ(Form1->FCutRow, 10000);
    ClickCell(1, 1);
    // Three Ctrl+D presses at row 1 keep line1 to line3 out of every save below.
    for (int i = 0; i < 3; ++i)
        CtrlKey(Qt::Key_D);
    ClickCell(1, 1);
    // The shift-click on row 2 selects rows 1 and 2 for Delete2.
    QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Form1->StringGrid1->CellRect(1, 2).center());
    Pick(Form1->Delete2); // line4 and line5
    const std::string expected = LinesText(6, 50000, "\r\n");

    const fs::path output = TempDir() / "out.dxf";
    Save(output);
    EXPECT_TRUE(SameBytes(ReadBytes(output), expected));
    EXPECT_EQ(Status(), kSavedAs + output.string());
    // The work file holds the whole input at CR LF, all 50000 lines, alongside the output.
    EXPECT_TRUE(SameBytes(ReadBytes(WorkFile()), LinesText(1, 50000, "\r\n")));

    // Saved over the input itself: the dialog offers the input's own name, and the bytes match
    // what went to out.dxf.
    Save(input, &TForm1::Save1);
    EXPECT_EQ(dialogNames.back(), input.string());
    EXPECT_TRUE(SameBytes(ReadBytes(input), expected));

    // line6 goes too; the lines after the grid's are neither lost nor repeated.
    ClickCell(1, 3);
    CtrlKey(Qt::Key_D);
    Save(input, &TForm1::Save1);
    EXPECT_TRUE(SameBytes(ReadBytes(input), LinesText(7, 50000, "\r\n")));
    // Every save reuses the one work file.
    EXPECT_EQ(Names(programDir_), (std::vector<std::string>{"workdxf000"}));
}

TEST_F(SavingTest, SplicedSaveKeepsTheInputsOwnLastLineEnd)
{
    // The last line "d" has no line end and "c" ends in CR LF; with limit "2" both are spliced
    // from the file as read, so the output ends in "d" with nothing added, unlike a whole save.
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
    // The input is the work file itself, loaded cut at 10 of its 30 lines.
    Open(WorkFile(), "10");
    Form1->StringGrid1->SetCell(1, 1, "first");
    const fs::path output = TempDir() / "out.dxf";
    Save(output);
    const std::string expected = "first\r\n" + LinesText(2, 30, "\r\n");
    EXPECT_TRUE(SameBytes(ReadBytes(output), expected));
    // The work copy now stands in the input's place with the same lines: a save still splices from it.
    fs::remove(output);
    // A second save, with the output removed, still writes all 30 lines.
    Save(output);
    EXPECT_TRUE(SameBytes(ReadBytes(output), expected));

    // The output, loaded cut, is now saved over the work file that a spliced save keeps its copy
    // in; the status still reports success.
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
    // The saved section opens with "0" and "2" without their indent while the closing "  0" keeps
    // it; row 5 holds "LINE" in place of line1.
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
        // Removed so that the exists check reflects this case's load alone.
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

TEST_F(SavingTest, SectionMetAgainAfterTheCutIsHeldAndSavedAsItsSecondOccurrence)
{
    // An unclosed ENTITIES section of `first` lines a1.., then ENTITIES again (file line first + 5) with
    // `second` lines b1.. and, when closed, its ENDSEC; a long tail makes the loader count in blocks past the cut.
    const auto part = [](const char* name, char letter, int count) {
        std::vector<std::string> lines = {"0", "SECTION", "2", name};
        for (int i = 1; i <= count; ++i)
            lines.push_back(letter + std::to_string(i));
        return lines;
    };
    const auto join = [](const std::vector<std::string>& lines, const std::string& eol) {
        std::string text;
        for (const std::string& line : lines)
            text += line + eol;
        return text;
    };
    // The status a load leaves when the section fits under the limit.
    const std::string reading = kOpening + (TempDir() / "in.dxf").string() + " 読込セクション名 = ENTITIES";
    const struct {
        const char* what;
        int first, second;
        bool closed, longTail;
        std::string limit;
        std::string status;
    } cases[] = {
        {"line by line", 8, 12, true, false, "6", kLineOver + " 18行あります"},
        {"in the first counted block", 8, 12, true, true, "6", kLineOver + " 18行あります"},
        {"in a later counted block", 20'000, 12, true, true, "6", kLineOver + " 18行あります"},
        {"held on past its counted block", 20'000, 20'000, true, true, "10000", kLineOver + " 20006行あります"},
        {"shorter than the limit", 8, 2, true, true, "10", reading},
        {"shorter than the limit, unclosed", 8, 2, false, false, "10", reading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        beeps.clear();
        std::vector<std::string> held = part("ENTITIES", 'b', c.second);
        // An unclosed section ends at "0" and "EOF", which it then holds as its own last lines.
        held.insert(held.end(), {"0", c.closed ? "ENDSEC" : "EOF"});
        std::vector<std::string> lines = part("ENTITIES", 'a', c.first);
        lines.insert(lines.end(), held.begin(), held.end());
        // The tail adds an OBJECTS section of 20004 lines and its ENDSEC after the held section.
        if (c.longTail) {
            const std::vector<std::string> tail = part("OBJECTS", 'o', 20'000);
            lines.insert(lines.end(), tail.begin(), tail.end());
            lines.insert(lines.end(), {"0", "ENDSEC"});
        }
        if (c.closed)
            lines.insert(lines.end(), {"0", "EOF"});
        Form1->ComboBox2->SetText(c.limit);
        // Open6 is picked while the dialog answers an empty name; the load itself comes from the
        // drop.
        ScriptOpenDialog({""});
        Pick(Form1->Open6);
        // Dropped, so that the load's last message stays on the status line.
        Drop({WriteFile("in.dxf", join(lines, "\n")).string()});
        // The limit met again says so on the status line, with no second beep.
        ASSERT_EQ(beeps.size(), 1u);
        EXPECT_EQ(beeps[0].status, kLineOver);
        EXPECT_EQ(Status(), c.status);
        const int firstLine = c.first + 5;
        // With 18 held lines, 13 + 18 - 1 = 30; an unclosed section reports 0.
        const int lastLine = c.closed ? firstLine + static_cast<int>(held.size()) - 1 : 0;
        Pick(Form1->Contents1);
        EXPECT_EQ(Status(), "TopLine=" + std::to_string(firstLine) + " BottomLine=" + std::to_string(lastLine));

        // Row 5 lies in the section, and its button finds it.
        Form1->Edit4->SetText("");
        // Row 5 is "b1", the first line after the held section's header.
        QTest::keyClicks(Form1->Edit4->Widget(), "5");
        Click(Form1->BitBtn2);
        EXPECT_EQ(Form1->Label20->Caption(), "ENTITIES SECTION");
        Click(Form1->BitBtn9);
        EXPECT_EQ(Form1->RadioGroup1->Caption(), "ENTITIES");
        EXPECT_EQ(Form1->FRangeTop, 1);

        Save(TempDir() / "out.dxf");
        // The output is the held lines at CR LF, closing pair included, so "0" and "EOF" for the
        // unclosed case.
        EXPECT_TRUE(SameBytes(ReadBytes(TempDir() / "out.dxf"), join(held, "\r\n")));
    }
}

TEST_F(SavingTest, SectionMetAgainAndAgainBeepsOnceAndHoldsItsLastOccurrence)
{
    std::string text;
    for (int i = 0; i < 3; ++i)
        text += "0\nSECTION\n2\nENTITIES\n";
    Form1->ComboBox2->SetText("4");
    ScriptOpenDialog({""});
    Pick(Form1->Open6);
    beeps.clear();
    Drop({WriteFile("in.dxf", text + "0\nENDSEC\n0\nEOF\n").string()});
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, kLineOver);
    EXPECT_EQ(Status(), kLineOver + " 6行あります");
    EXPECT_EQ(Form1->FFirstFileLine, 9);
    EXPECT_EQ(Form1->FLineCount, 4);
}

TEST_F(SavingTest, CutSectionEndsAndSavesItsRestWhereverTheBlocksBreak)
{
    // Past the cut at row 5 the load counts blocks of 16384 filler lines. The end comes after look-alikes: a
    // line the scan stops at that is no "0" and an ENDSEC after it, a "0" whose pair is another "0". The
    // feature moves a line at a time over the first block's end, so that each of its lines in turn is the
    // last of that block.
    const std::vector<std::string> feature = {"0 0", "ENDSEC", "0", "  0", "ENDSEC"};
    const auto lines = [](const std::string& header, int filler, const std::vector<std::string>& more,
                          const std::string& eol) {
        std::string text = header;
        for (int i = 0; i < filler; ++i)
            text += " 10" + eol;
        for (const std::string& line : more)
            text += line + eol;
        return text;
    };
    // 17000 more filler lines after the feature keep the file running past the block it falls in.
    const std::string tail = lines("", 17'000, {"0", "EOF"}, "\n");
    Form1->ComboBox2->SetText("5");
    ScriptOpenDialog({""});
    Pick(Form1->Open6);
    for (int shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(shift);
        const int filler = 16'379 + shift;
        // Dropped, so that the load's count stays on the status line.
        Drop({WriteFile("in.dxf", lines("0\nSECTION\n2\nENTITIES\n", filler, feature, "\n") + tail).string()});
        // The section ends at the feature's last ENDSEC: shift 0 gives 4 + 16379 + 5 = 16388
        // lines.
        const int sectionLines = 4 + filler + static_cast<int>(feature.size());
        EXPECT_EQ(Status(), kLineOver + " " + std::to_string(sectionLines) + "行あります");
        Save(TempDir() / "out.dxf");
        EXPECT_TRUE(SameBytes(ReadBytes(TempDir() / "out.dxf"),
                              lines("0\r\nSECTION\r\n2\r\nENTITIES\r\n", filler, feature, "\r\n")));
    }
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
             // With programDir_ in a folder that does not exist there is no place for a work file,
             // and the limit "3" makes the save need one.
             programDir_ = TempDir() / "missing";
             return TempDir() / "old.dxf";
         },
         "3"},
        {"the input gone since the load",
         [this] {
             // The input is removed after the load, so a spliced save has nothing to read its rest
             // from.
             fs::remove(TempDir() / "in.dxf");
             return TempDir() / "old.dxf";
         },
         "3"},
        {"a write failing in mid-file, whole",
         [this] {
             seams::fileWrite = [](int fd, const char* data, std::size_t size) -> long {
                 // Any write of more than 20 bytes fails; the spliced case fails writes of more
                 // than 40.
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
        // old.dxf is put back each round; where the output lies elsewhere, the check shows the
        // failed save left it alone.
        std::ofstream(TempDir() / "old.dxf", std::ios::binary) << "old\n";
        Open(WriteFile("in.dxf", LinesText(1, 10, "\n")), c.limit);
        // prepare runs after the load, so a removed input or a failing seam affects only the save.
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
        // The seam and programDir_ are put back for the next case.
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
    // The mask keeps the permission and set-id bits and drops the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SavingTest, ALinkOrADeviceAsOutputIsWrittenThroughNotReplaced)
{
    Open(WriteFile("in.dxf", "a\n"));
    const fs::path target = WriteFile("target.dxf", "old\n");
    const fs::path link = TempDir() / "link.dxf";
    // The output name is a symbolic link to target.dxf holding "old\n".
    fs::create_symlink(target, link);
    Save(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(SameBytes(ReadBytes(target), "a\r\n"));

    // A character device as output is written through: the save reports success and /dev/null
    // stays a character device.
    Save("/dev/null");
    EXPECT_EQ(Status(), kSavedAs + "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}
