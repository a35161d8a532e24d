/*
 * Drives Form1's seven open commands, the max-line combo box and dropped files, then checks what
 * the grid, the line-number edits, RadioGroup1's caption and the status bar show afterwards. Each
 * test writes a drawing under the fixture's temp folder, scripts the open dialog's answer with
 * ScriptOpenDialog, then picks a menu item or drops names. The checked open item is the load mode
 * that menu loads and drops share: picking a command moves the check even when its dialog is
 * cancelled, and a later drop loads the section of whichever item is checked. Beeps and message
 * boxes recorded by the fixture show which actions were refused.
 */
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <sys/stat.h>

#include "SavingSupport.h"
#include "windows/Unit5.h"

namespace {

// HEADER at file lines 1-10, ENTITIES at 11-22.
const char* const kDrawing = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
                             "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n1.0\n  0\nENDSEC\n"
                             "  0\nEOF\n";

} // namespace

class OpenCommandsTest : public FormsTest {
protected:
    // Writes kDrawing through WriteFile under the given name and returns the path as a string;
    // tests needing several distinct drawings pass different names.
    std::string Drawing(const std::string& name = "drawing.dxf") { return WriteFile(name, kDrawing).string(); }

    std::vector<TMenuItem*> OpenItems() const
    {
        // The order is the mode numbering: index i stands for mode i + 1, so Open1 is mode 1 and
        // Open7 is mode 7.
        return {Form1->Open1, Form1->Open2, Form1->Open3, Form1->Open4, Form1->Open5, Form1->Open6, Form1->Open7};
    }

    // 1 to 7 for the one checked item, 0 when none or several are checked.
    int CheckedMode() const
    {
        int mode = 0;
        for (std::size_t i = 0; i < OpenItems().size(); ++i) {
            if (OpenItems()[i]->Checked()) {
                // A second checked item returns 0 at once, so a result in 1..7 proves exactly one
                // check mark.
                if (mode != 0)
                    return 0;
                mode = static_cast<int>(i) + 1;
            }
        }
        return mode;
    }

    // A drop straight into the window's dispatch, so the test can see the drop released.
    void DispatchDrop(HDROP drop)
    {
        TMessage message;
        // The handle goes in WParam, as the window reads it, and the caller keeps it afterwards to
        // ask DropIsLive.
        message.Msg = WM_DROPFILES;
        message.WParam = drop;
        Form1->Dispatch(message);
    }
};

TEST_F(OpenCommandsTest, EachCommandTitlesTheDialogAndTakesTheCheckMark)
{
    // A fresh form starts with the whole-file command checked.
    EXPECT_EQ(CheckedMode(), 1);
    const char* const titles[] = {"ﾌｧｲﾙを開く",          "ﾌｧｲﾙを開く HEADER",   "ﾌｧｲﾙを開く CLASSES",
                                  "ﾌｧｲﾙを開く TABLES",   "ﾌｧｲﾙを開く BLOCKS",   "ﾌｧｲﾙを開く ENTITIES",
                                  "ﾌｧｲﾙを開く OBJECTS"};
    // Modes are visited out of order so every pick moves the check away from a different item; any
    // mark left behind makes CheckedMode return 0.
    for (int mode : {5, 1, 7, 2, 6, 3, 4}) {
        SCOPED_TRACE(mode);
        // An empty answer cancels the dialog, so only the title and the check mark change.
        ScriptOpenDialog({""});
        Pick(OpenItems()[static_cast<std::size_t>(mode - 1)]);
        EXPECT_EQ(LastDialogTitle(), titles[mode - 1]);
        EXPECT_EQ(CheckedMode(), mode);
    }
    EXPECT_TRUE(beeps.empty());
}

TEST_F(OpenCommandsTest, LoadModeIsOneCheckMark)
{
    for (int mode : {3, 7, 1}) {
        SetLoadMode(Form1, mode);
        EXPECT_EQ(CheckedMode(), mode);
    }
    // 8 lies outside 1..7, so no item matches and every check mark is cleared.
    SetLoadMode(Form1, 8);
    for (TMenuItem* item : OpenItems())
        EXPECT_FALSE(item->Checked());
}

TEST_F(OpenCommandsTest, CancelStopsTheWholeFileCommandButSectionsStillTakeTheGrid)
{
    struct Case {
        TMenuItem* item;
        bool rangeTaken;
    };
    // Open1 loads the whole file and Open5 one section; a cancelled dialog leaves the three
    // displays alone for the first but empties them for the second.
    for (const Case& c : {Case{Form1->Open1, false}, Case{Form1->Open5, true}}) {
        SCOPED_TRACE(c.item->Caption().str());
        Form1->StatusBar1->SetSimpleText("earlier");
        Form1->RadioGroup1->SetCaption("**");
        Form1->Edit4->SetText("       7");
        ScriptOpenDialog({""});
        Pick(c.item);
        EXPECT_EQ(Status(), c.rangeTaken ? "" : "earlier");
        EXPECT_EQ(Form1->RadioGroup1->Caption(), c.rangeTaken ? "" : "**");
        EXPECT_EQ(Form1->Edit4->Text(), c.rangeTaken ? "" : "       7");
    }
}

TEST_F(OpenCommandsTest, MaxLineKeepsAnyIntegerAndResetsOtherText)
{
    // Any integer text is kept exactly as typed, sign, zero and leading space included; a
    // fraction, empty text and 99999999999, which no 32-bit int holds, are all reset to "10000".
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "10000"}, {"-5", "-5"}, {"0", "0"}, {" 12", " 12"}, {"12.5", "10000"}, {"", "10000"},
        {"99999999999", "10000"}};
    for (const auto& [typed, kept] : cases) {
        SCOPED_TRACE(typed);
        Form1->ComboBox2->SetText("");
        QWidget* box = Form1->ComboBox2->Widget();
        // Typed as keystrokes so the box holds the text the way a user would leave it; the ASSERT
        // confirms the typing arrived before the exit handler runs.
        QTest::keyClicks(box, typed);
        ASSERT_EQ(Form1->ComboBox2->Text(), typed);
        Form1->ComboBox2Exit(Form1->ComboBox2);
        EXPECT_EQ(Form1->ComboBox2->Text(), kept);
    }
    // Resetting a bad value is silent: no message box and no beep.
    EXPECT_TRUE(messageBoxes.empty());
    EXPECT_TRUE(beeps.empty());
}

TEST_F(OpenCommandsTest, WholeFileFromTheMenuTakesGridAndCursorRow)
{
    const std::string path = Drawing();
    ScriptOpenDialog({path});
    Pick(Form1->Open1);
    EXPECT_EQ(Cell(1, 2), "SECTION");
    // "*" marks a whole-file load rather than a section name.
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "*");
    EXPECT_EQ(Form1->Edit21->Text(), FormatLineNo(1));
    // Edit21 and Edit22 give the first and last file line, 1 and 24, kDrawing's full length.
    EXPECT_EQ(Form1->Edit22->Text(), FormatLineNo(24));
    EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(1));
    EXPECT_EQ(Form1->Edit3->Text(), "1");
    EXPECT_EQ(Form1->StringGrid1->TopRow(), 1);
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + path);
}

TEST_F(OpenCommandsTest, LoadersLastMessageStaysAfterAMenuLoad)
{
    const std::string path = Drawing();
    // A max line of 5 is below the file's 24 lines, so the loader's line-over message replaces the
    // file-name message that would otherwise show.
    Form1->ComboBox2->SetText("5");
    ScriptOpenDialog({path});
    Pick(Form1->Open1);
    EXPECT_EQ(Status(), "LineOver! 制限を越えたLineは表示されていません！ 24行あります");

    const std::string missing = (TempDir() / "missing.dxf").string();
    ScriptOpenDialog({missing});
    Pick(Form1->Open6);
    // The missing file is loaded as section 6 and the status ends with the cannot-open text after
    // the name.
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + missing + "を開けません！");
}

TEST_F(OpenCommandsTest, SectionFromTheMenuNumbersFromItsHeader)
{
    const std::string path = Drawing();
    ScriptOpenDialog({path});
    Pick(Form1->Open6);
    EXPECT_EQ(Form1->FSectionName, "ENTITIES");
    EXPECT_EQ(Cell(1, 4), "ENTITIES");
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "ENTITIES");
    EXPECT_EQ(Form1->Edit22->Text(), FormatLineNo(12));
    // Edit22 shows the section's 12 lines and Edit28 shows 11, the file line its first row came
    // from.
    EXPECT_EQ(Form1->Edit28->Text(), FormatLineNo(11));
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + path + " 読込セクション名 = ENTITIES");
}

TEST_F(OpenCommandsTest, EachLoadShowsTheGridFromItsLeftEdge)
{
    const std::string path = Drawing();
    auto* grid = static_cast<QAbstractScrollArea*>(Form1->StringGrid1->Widget());
    // Unscrolled, column 1 starts where column 0, the line-number column, ends.
    const int lineColumnLeft = Form1->StringGrid1->ColWidths(0);
    const struct {
        const char* how;
        std::function<void()> load;
    } loads[] = {
        {"whole file", [&] { ScriptOpenDialog({path}); Pick(Form1->Open1); }},
        {"section", [&] { ScriptOpenDialog({path}); Pick(Form1->Open6); }},
        {"dropped", [&] { Drop({path}); }},
    };
    for (const auto& load : loads) {
        SCOPED_TRACE(load.how);
        load.load();
        // A sideways turn of the wheel scrolls the grid to the right.
        const QPointF at = grid->viewport()->rect().center();
        // The angle delta is in eighths of a degree, so -240 on the x axis is two standard wheel
        // notches sideways.
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), {}, QPoint(-240, 0), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        // The ASSERT proves the wheel really scrolled, so the reload after it has a scroll offset
        // to undo.
        ASSERT_LT(Form1->StringGrid1->CellRect(1, 1).left(), lineColumnLeft);
        load.load();
        EXPECT_EQ(Form1->StringGrid1->CellRect(1, 1).left(), lineColumnLeft);
    }
}

TEST_F(OpenCommandsTest, DropLoadsOnlyTheFirstFile)
{
    // A two-line file, so FLineCount below shows the first drop was loaded and not the 24-line
    // ones after it.
    const std::string first = WriteFile("first.dxf", "  0\nEOF\n").string();
    Drop({first, Drawing("second.dxf"), Drawing("third.dxf")});
    EXPECT_EQ(Form1->FInputFileName.str(), first);
    EXPECT_EQ(Form1->FLineCount, 2);
    EXPECT_EQ(Cell(1, 2), "EOF");
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "*");
    EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(1));
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + first);
}

TEST_F(OpenCommandsTest, DropLoadsOnlyDxfNamesInAnyCase)
{
    struct Case {
        std::string name;
        bool loads;
    };
    // The extension check ignores case and looks only at the final suffix: a bare "dxf", a ".bak"
    // after ".dxf" and a plain file inside a folder named folder.dxf are all refused.
    const Case cases[] = {{"lower.dxf", true},      {"mixed.DxF", true}, {"backup.dxf.bak", false},
                          {"noextension", false},   {"dxf", false},      {"folder.dxf/plain", false},
                          {"dotted.v2.dxf", true}};
    // The folder must exist so that the ofstream below can write folder.dxf/plain inside it.
    std::filesystem::create_directories(TempDir() / "folder.dxf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (TempDir() / c.name).string();
        std::ofstream(path, std::ios::binary) << kDrawing;
        // Cleared per case so a load left by an earlier case cannot satisfy the check.
        Form1->FInputFileName = "";
        Form1->StatusBar1->SetSimpleText("earlier");
        Drop({path});
        EXPECT_EQ(Form1->FInputFileName, c.loads ? path : "");
        // A refused drop still empties the status that was set to "earlier".
        if (!c.loads)
            EXPECT_EQ(Status(), "");
    }
    EXPECT_TRUE(beeps.empty());
}

TEST_F(OpenCommandsTest, DropLoadsTheSectionOfTheCheckedCommand)
{
    ScriptOpenDialog({""});
    // Cancelling still checks Open6, so the drop loads ENTITIES and its 12 lines.
    Pick(Form1->Open6); // cancelled: the mode stays
    Drop({Drawing()});
    EXPECT_EQ(Form1->FSectionName, "ENTITIES");
    EXPECT_EQ(Form1->FLineCount, 12);
    EXPECT_EQ(Cell(1, 4), "ENTITIES");
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "ENTITIES");
    EXPECT_EQ(Form1->Edit28->Text(), FormatLineNo(11));
}

TEST_F(OpenCommandsTest, DropIsReleasedWhetherOrNotItLoads)
{
    const std::string path = Drawing();
    // Three drops: one whose first name is not a drawing, one that loads, and one with no names;
    // each handle must be released.
    for (const std::vector<AnsiString>& names :
         {std::vector<AnsiString>{"notes.txt", path}, std::vector<AnsiString>{path}, std::vector<AnsiString>{}}) {
        const HDROP drop = MakeDrop(names);
        DispatchDrop(drop);
        EXPECT_FALSE(DropIsLive(drop));
    }
    // Only the middle drop loaded, and the empty one after it left that load in place.
    EXPECT_EQ(Form1->FInputFileName, path);
}

TEST_F(OpenCommandsTest, LongDroppedNameIsTakenWhole)
{
    std::filesystem::path dir = TempDir();
    // Three folders of 90 repeated letters each, followed by a 124-character file name, give a
    // path of more than 400 bytes.
    for (int i = 0; i < 3; ++i)
        dir /= std::string(90, static_cast<char>('a' + i));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (std::string(120, 'n') + ".dxf")).string();
    ASSERT_GT(path.size(), 400u);
    std::ofstream(path, std::ios::binary) << kDrawing;
    Drop({path});
    EXPECT_EQ(Form1->FInputFileName, path);
    // All 24 lines loaded proves the file was opened under its full name.
    EXPECT_EQ(Form1->FLineCount, 24);
}

TEST_F(OpenCommandsTest, OpenCommandsAndDropsAreRefusedWhileALoadRuns)
{
    const std::string path = Drawing();
    const std::string other = Drawing("other.dxf");
    ScriptOpenDialog({path});
    // The pump hook runs while the Open1 load is in progress; on its first call it tries both a
    // second command and a drop.
    OnPump([&](int call) {
        if (call != 1)
            return;
        Pick(Form1->Open2);
        Drop({other});
    });
    Pick(Form1->Open1);
    // Replaced by a no-op so later pumps do nothing.
    OnPump([](int) {});
    // One beep each for the refused command and the refused drop; neither changed the dialog
    // title, the check mark or the loaded file.
    EXPECT_EQ(beeps.size(), 2u);
    EXPECT_EQ(LastDialogTitle(), "ﾌｧｲﾙを開く");
    EXPECT_EQ(CheckedMode(), 1);
    EXPECT_EQ(Form1->FInputFileName, path);
    EXPECT_EQ(Form1->FLineCount, 24);
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + path);
}

TEST_F(OpenCommandsTest, LeavingMaxLineRunsItsCheck)
{
    Form1->Window()->activateWindow();
    // The window has to be active for focus changes, and so the combo box's exit, to be delivered.
    QApplication::setActiveWindow(Form1->Window());
    Form1->ComboBox2->SetFocus();
    Form1->ComboBox2->SetText("");
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    ASSERT_EQ(Form1->ComboBox2->Text(), "abc");
    Form1->Edit2->SetFocus();
    // Moving focus to Edit2 runs the exit check, which resets the non-integer text.
    EXPECT_EQ(Form1->ComboBox2->Text(), "10000");
}

TEST_F(OpenCommandsTest, MenusDialogsAndOtherWindowsAreNoExitFromMaxLine)
{
    QMenuBar* bar = Form1->Window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Three ways of going elsewhere that must not count as leaving the combo box.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"File menu by the mouse",
         [&] {
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
         }},
        {"menu bar by the keyboard",
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
         }},
        {"another window", [&] { QApplication::setActiveWindow(Form5->Window()); }},
    };
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Cleared per case so only this case's message box is counted.
        messageBoxes.clear();
        QApplication::setActiveWindow(Form1->Window());
        Form1->ComboBox2->SetFocus();
        Form1->ComboBox2->SetText("");
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        leave();
        // Text still "abc" shows none of these ways ran the exit check.
        EXPECT_EQ(Form1->ComboBox2->Text(), "abc");
        ScriptOpenDialog({Drawing()});
        Pick(Form1->Open1);
        std::vector<std::string> texts;
        for (const MessageBoxShown& box : messageBoxes)
            texts.push_back(box.text);
        // The open command runs the check itself, so exactly one message box names the bad text.
        EXPECT_EQ(texts, std::vector<std::string>{"'abc' は整数ではありません"});
    }
}

TEST_F(OpenCommandsTest, OnlyARegularFileIsOpened)
{
    const std::string folder = (TempDir() / "folder.dxf").string();
    std::filesystem::create_directories(folder);
    const std::string pipe = (TempDir() / "pipe.dxf").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        TMenuItem* command; // nullptr: dropped in the mode of the last command
    } cases[] = {
        {folder, Form1->Open1}, {folder, nullptr}, {pipe, Form1->Open6}, {pipe, nullptr}, {"/dev/null", Form1->Open1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.command ? " opened" : " dropped"));
        ScriptOpenDialog({Drawing()});
        // A good 24-line load first, so the test can see that the refused open leaves it
        // untouched.
        Pick(Form1->Open1);
        ASSERT_EQ(Form1->FLineCount, 24);
        // Cleared so the one expected beep is the refusal's.
        beeps.clear();
        if (c.command) {
            ScriptOpenDialog({c.path});
            Pick(c.command);
        } else {
            Drop({c.path});
        }
        const std::string refused = "入力ﾌｧｲﾙ名 = " + c.path + "を開けません！";
        EXPECT_EQ(Status(), refused);
        ASSERT_EQ(beeps.size(), 1u);
        // The status was already the refusal text when the beep sounded.
        EXPECT_EQ(beeps[0].status, refused);
        EXPECT_EQ(Form1->FLineCount, 24);
        EXPECT_EQ(Cell(1, 2), "SECTION");
        EXPECT_EQ(Cell(1, 24), "EOF");
        EXPECT_FALSE(Form3->Visible());
    }
}

TEST_F(OpenCommandsTest, MaxLineThatIsNoNumberLeavesTheLoadedFileAsItWas)
{
    const std::string first = Drawing("first.dxf");
    const std::string second = WriteFile("second.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n").string();
    const struct {
        const char* what;
        TMenuItem* command; // nullptr: dropped in the mode of `mode`
        TMenuItem* mode;
    } cases[] = {
        {"opened whole", Form1->Open1, Form1->Open1},
        {"opened by section", Form1->Open6, Form1->Open6},
        {"dropped whole", nullptr, Form1->Open1},
        {"dropped by section", nullptr, Form1->Open6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A limit high enough that the whole first file loads.
        Form1->ComboBox2->SetText("10000");
        ScriptOpenDialog({first});
        Pick(c.mode);
        ClickCell(1, 2);
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_I, Qt::ControlModifier);
        std::vector<std::string> rows;
        for (int r = 1; r <= Form1->FLineCount; ++r)
            rows.push_back(Cell(1, r));
        const std::string status = Status();
        const int firstLine = Form1->FFirstFileLine, lastLine = Form1->FLastFileLine;
        const AnsiString section = Form1->FSectionName;

        // Typed, then straight to the menu or a drop: no exit from the box puts it right.
        QApplication::setActiveWindow(Form1->Window());
        Form1->ComboBox2->SetFocus();
        Form1->ComboBox2->SetText("");
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        ASSERT_EQ(Form1->ComboBox2->Text(), "abc");
        messageBoxes.clear();
        if (c.command) {
            ScriptOpenDialog({second});
            Pick(c.command);
        } else {
            Drop({second});
        }
        // The bad max line stops the load with one message box, and every field below stays as
        // snapshotted.
        ASSERT_EQ(messageBoxes.size(), 1u);
        EXPECT_EQ(messageBoxes[0].text, "'abc' は整数ではありません");
        EXPECT_EQ(Form1->FInputFileName.str(), first);
        EXPECT_EQ(Form1->FSectionName, section);
        EXPECT_EQ(Form1->FFirstFileLine, firstLine);
        EXPECT_EQ(Form1->FLastFileLine, lastLine);
        EXPECT_EQ(HistoryCount(Form1), 1);
        EXPECT_EQ(Status(), status);
        EXPECT_FALSE(Form3->Visible());
        ASSERT_EQ(Form1->FLineCount, static_cast<int>(rows.size()));
        for (int r = 1; r <= Form1->FLineCount; ++r)
            EXPECT_EQ(Cell(1, r), rows[static_cast<std::size_t>(r - 1)]) << "row " << r;

        // The save offers the file the rows came from and writes them there.
        std::string offered;
        // The save dialog seam records the offered name and returns true, accepting it.
        seams::saveDialog = [&offered](TSaveDialog& dialog) {
            offered = dialog.FileName.str();
            return true;
        };
        Pick(Form1->Save1);
        EXPECT_EQ(offered, first);
        std::string saved;
        for (const std::string& row : rows)
            saved += row + "\r\n";
        EXPECT_EQ(ReadBytes(first), saved);
        EXPECT_EQ(ReadBytes(second), "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n");
        // Restores first to kDrawing so the next case loads the same content.
        std::ofstream(first, std::ios::binary | std::ios::trunc) << kDrawing;
    }
}
