// Saves after earlier saves, undos, failed opens, linked outputs and full disks: no line lost or repeated.
#include <QApplication>
#include <QClipboard>
#include <cerrno>
#include <unistd.h>

#include "GridRows.h"
#include "SavingSupport.h"

namespace {

// Text lines ended by CR LF, as a save writes them.
std::string CrLf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// A HEADER section, then ENTITIES from file line 7 with three entities' lines, then EOF.
const std::string kTwoSections = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n"
                                 "0\nSECTION\n2\nENTITIES\nx1\nx2\nx3\n0\nENDSEC\n0\nEOF\n";

} // namespace

class SaveSequenceTest : public SavingTest {};

TEST_F(SaveSequenceTest, CutLoadWithEveryRowMarkedSavedOverTheInputAgain)
{
    const fs::path input = WriteFile("in.dxf", "a\nb\nc\n");
    Open(input, "1");
    ClickCell(1, 1);
    Pick(Form1->Delete2);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), CrLf({"b", "c"}));
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), CrLf({"b", "c"}));

    // The mark taken back: the grid's row comes before the file's lines, which it no longer stands for.
    CtrlKey(Qt::Key_Z);
    Save(TempDir() / "out.dxf");
    EXPECT_EQ(ReadBytes(TempDir() / "out.dxf"), CrLf({"a", "b", "c"}));
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), CrLf({"a", "b", "c"}));
}

TEST_F(SaveSequenceTest, CutSectionSavedOverItsInputSavesTheWholeSectionAfterwards)
{
    const fs::path input = WriteFile("in.dxf", kTwoSections);
    Open(input, "5", &TForm1::Open6);
    Save(input, &TForm1::Save1);
    const std::string section = CrLf({"0", "SECTION", "2", "ENTITIES", "x1", "x2", "x3", "0", "ENDSEC"});
    EXPECT_EQ(ReadBytes(input), section);
    // The file information tells where the section now stands.
    Pick(Form1->Contents1);
    EXPECT_EQ(Status(), "TopLine=1 BottomLine=9");

    ClickCell(1, 5);
    CtrlKey(Qt::Key_I);
    TypeIntoCell(5, "x0");
    ClickCell(1, 1);
    const std::string edited = CrLf({"0", "SECTION", "2", "ENTITIES", "x0", "x1", "x2", "x3", "0", "ENDSEC"});
    Save(TempDir() / "out.dxf");
    EXPECT_EQ(ReadBytes(TempDir() / "out.dxf"), edited);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), edited);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), edited);
}

TEST_F(SaveSequenceTest, HardLinkedOutputIsWrittenInPlaceForEveryName)
{
    const fs::path input = WriteFile("in.dxf", "a\nb\nc\n");
    const fs::path link = TempDir() / "link.dxf";
    fs::create_hard_link(input, link);
    Open(input, "1");
    ClickCell(1, 1);
    CtrlKey(Qt::Key_I);
    const std::string expected = CrLf({"", "a", "b", "c"});
    Save(link);
    EXPECT_EQ(ReadBytes(link), expected);
    EXPECT_EQ(ReadBytes(input), expected);
    EXPECT_EQ(fs::hard_link_count(input), 2u);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), expected);
}

TEST_F(SaveSequenceTest, NoRoomForTheNewFileFailsAndKeepsTheOldOutput)
{
    struct Case {
        const char* what;
        int error;
        bool saved;
    };
    const Case cases[] = {
        {"disk full", ENOSPC, false},
        {"quota used up", EDQUOT, false},
        {"too many open files", EMFILE, false},
        {"folder refusing new files", EACCES, true},
    };
    const fs::path output = TempDir() / "out.dxf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(output, std::ios::binary | std::ios::trunc) << "old\n";
        Open(WriteFile("in.dxf", "a\nb\n"));
        seams::newFile = [&c](char*) {
            errno = c.error;
            return -1;
        };
        // Where there is no room for a new file, there is none for the old one's new text either.
        seams::fileWrite = [&c](int fd, const char* data, std::size_t size) -> long {
            if (c.saved)
                return static_cast<long>(::write(fd, data, size));
            errno = ENOSPC;
            return -1;
        };
        Save(output);
        seams::newFile = nullptr;
        seams::fileWrite = nullptr;
        EXPECT_EQ(Status(), c.saved ? kSavedAs + output.string() : output.string() + kCannotSave);
        EXPECT_EQ(ReadBytes(output), c.saved ? CrLf({"a", "b"}) : "old\n");
    }
}

TEST_F(SaveSequenceTest, CutSectionSavesTheRestOfItsOwnFileWhateverTheHistorySays)
{
    struct Case {
        const char* what;
        std::function<void()> step;
    };
    const Case cases[] = {
        {"an open that failed", [this] { Open(TempDir() / "missing.dxf", "5", &TForm1::Open6); }},
        {"the same file opened with a limit that is no number",
         [this] { Open(TempDir() / "in.dxf", "many", &TForm1::Open6); }},
        {"the history's count overtyped",
         [this] {
             Pick(Form1->K2);
             QWidget* box = Form4->Edit1->Widget();
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(box, "x");
             ASSERT_EQ(Form4->Edit1->Text(), "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = WriteFile("in.dxf", kTwoSections);
        Open(input, "5", &TForm1::Open6);
        ClickCell(1, 5);
        CtrlKey(Qt::Key_I);
        CtrlKey(Qt::Key_I);
        c.step();
        messageBoxes.clear();
        Save(TempDir() / "out.dxf");
        EXPECT_TRUE(messageBoxes.empty());
        EXPECT_EQ(ReadBytes(TempDir() / "out.dxf"),
                  CrLf({"0", "SECTION", "2", "ENTITIES", "", "", "x1", "x2", "x3", "0", "ENDSEC"}));
        fs::remove(TempDir() / "out.dxf");
    }
}

TEST_F(SaveSequenceTest, ALineEndPutIntoARowIsCountedAsTheFileGetsIt)
{
    struct Case {
        const char* what;
        std::string input;
        std::string limit;
        TMenuItem* TForm1::*open;
        int row; // edited, also the line of the saved file it becomes
        std::vector<std::string> saved; // the file as saved without the edit
    };
    const Case cases[] = {
        {"cut whole load", "a\nb\nc\nd\n", "2", &TForm1::Open1, 2, {"a", "b", "c", "d"}},
        {"cut section", kTwoSections, "5", &TForm1::Open6, 5,
         {"0", "SECTION", "2", "ENTITIES", "x1", "x2", "x3", "0", "ENDSEC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pasted, the line end is dropped; a row that holds one anyway (only the program can put it there)
        // ends a line of the file, which the later saves over it must count.
        for (const bool pasted : {true, false}) {
            SCOPED_TRACE(pasted);
            const fs::path input = WriteFile("in.dxf", c.input);
            Open(input, c.limit, c.open);
            if (pasted) {
                QApplication::clipboard()->setText("x\ny");
                ClickCell(1, c.row);
                PressKey(Form1->StringGrid1->Widget(), Qt::Key_F2);
                ASSERT_TRUE(Form1->StringGrid1->Editing());
                QWidget* editor = CellEditor();
                PressKey(editor, Qt::Key_Home);
                PressKey(editor, Qt::Key_End, Qt::ShiftModifier);
                PressKey(editor, Qt::Key_Insert, Qt::ShiftModifier);
                PressKey(editor, Qt::Key_Return);
            } else {
                Form1->StringGrid1->SetCell(1, c.row, "x\ny");
            }
            std::vector<std::string> lines = c.saved;
            lines[static_cast<std::size_t>(c.row - 1)] = pasted ? "xy" : "x\ny";
            std::string expected;
            for (const std::string& line : lines)
                expected += line + "\r\n";
            for (int save = 1; save <= 3; ++save) {
                Save(input, &TForm1::Save1);
                EXPECT_EQ(ReadBytes(input), expected) << save;
            }
        }
    }
}
