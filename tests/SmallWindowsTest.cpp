// The About box and the two help-text windows from the Help menu, and the hidden copy item.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWindow>
#include <map>

#include "FormsFixture.h"
#include "platform/Icons.h"
#include "platform/Seams.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

namespace {

// Gives the memo text as a std::string, so find and substr below work on its bytes.
std::string MemoText(TMemo* memo) { return memo->Text().str(); }

// Compares decoded images rather than pixmap objects, so two pixmaps with equal pixels match
// however each was made.
bool SameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

} // namespace

class SmallWindowsTest : public FormsTest {
protected:
    // Each window shown from the menu once and closed again.
    void ShowEachOnce()
    {
        // Shows the About box, the functions text and the description once through the menu and
        // closes all three, so later steps exercise windows that were shown before.
        for (TMenuItem* item : {Form1->About1, Form1->Commands1, Form1->Tutorial1})
            Pick(item);
        for (TForm* form : {static_cast<TForm*>(Form5), static_cast<TForm*>(Form6), static_cast<TForm*>(Form7)})
            CloseWindow(form);
    }

    // The client size is set before the position; Width and Height read afterwards are the outer
    // size, frame and menu bar included.
    static void MoveMain(int left, int top, int clientWidth, int clientHeight)
    {
        Form1->SetClientSize(clientWidth, clientHeight);
        Form1->SetLeft(left);
        Form1->SetTop(top);
    }
};

TEST_F(SmallWindowsTest, WindowsHaveTheirCaptionsSizesAndTexts)
{
    EXPECT_EQ(Form5->Caption(), "バージョン情報");
    EXPECT_EQ(std::make_pair(Form5->ClientWidth(), Form5->ClientHeight()), std::make_pair(350, 210));
    EXPECT_EQ(Form5->Label1->Caption(), "MERVO");
    EXPECT_EQ(Form5->Label2->Caption(), "Version 1.80");
    EXPECT_EQ(Form5->Label3->Caption(), "2002.04.21");
    EXPECT_EQ(Form5->BitBtn1->Caption(), "Ok");
    EXPECT_EQ(std::make_pair(Form5->Image1->Width(), Form5->Image1->Height()), std::make_pair(32, 32));
    // Image1 is backed by a QLabel, and its pixmap is what the user sees.
    const QPixmap shown = static_cast<QLabel*>(Form5->Image1->Widget())->pixmap();
    EXPECT_TRUE(SameImage(shown, ProgramIconImage(32)));

    EXPECT_EQ(Form6->Caption(), "機能（MERVO）");
    EXPECT_EQ(Form7->Caption(), "説明(MERVO) ");
    for (TForm* form : {static_cast<TForm*>(Form6), static_cast<TForm*>(Form7)}) {
        EXPECT_EQ(std::make_pair(form->ClientWidth(), form->ClientHeight()), std::make_pair(498, 399));
    }
    EXPECT_EQ(Form6->Button1->Caption(), "Close");
    EXPECT_EQ(Form7->Button1->Caption(), "Close");

    // The functions text: its opening line, ten features in order, empty lines at its end.
    const std::string functions = MemoText(Form6->Memo1);
    // rfind starting at position 0 can only match at the start, so it returns 0 just when the text
    // begins with this line and an empty line.
    EXPECT_EQ(functions.rfind("ＭＥＲＶＯでは次のようなことができます。\n\n", 0), 0u);
    std::size_t at = 0;
    for (const char* heading : {"\n１．", "\n２．", "\n３．", "\n４．", "\n５．", "\n６．", "\n７．", "\n８．", "\n９．",
                                "\n10．"}) {
        SCOPED_TRACE(heading);
        const std::size_t next = functions.find(heading, at);
        ASSERT_NE(next, std::string::npos);
        // Searching on from one past each match makes every heading come after the previous one;
        // the leading newline means each number counts only at the start of a line.
        at = next + 1;
    }
    // The last two characters must both be newlines, so the text ends with an empty line.
    EXPECT_EQ(functions.substr(functions.size() - 2), "\n\n");

    // The description text: its headings in order, the closing word, lines of one blank.
    const std::string description = MemoText(Form7->Memo1);
    at = 0;
    // The last entry also covers what follows the closing word: two lines holding a single space
    // each.
    for (const char* heading : {"■ＭＥＲＶＯの用途\n", "※おことわり", "■操作手順", "◇ＤＸＦファイルの読込について\n",
                                "◇編集メニューの「元に戻す(U)」について\n", "◇データ検索について\n",
                                "◇長さチェックについて（ｵﾌﾟｼｮﾝ）\n", "◇データ削除について\n", "◇複数行選択方法\n",
                                "　以上\n \n "}) {
        SCOPED_TRACE(heading);
        const std::size_t next = description.find(heading, at);
        ASSERT_NE(next, std::string::npos);
        at = next + 1;
    }
    for (const std::string& text : {functions, description})
        EXPECT_NE(text.find("ＭＥＲＶＯ"), std::string::npos);
}

TEST_F(SmallWindowsTest, EveryWindowCarriesTheProgramIcon)
{
    // Sizes are asserted first so a wrong size is not reported as a pixel difference.
    const QPixmap small = ProgramIconImage(16), large = ProgramIconImage(32);
    ASSERT_EQ(small.size(), QSize(16, 16));
    ASSERT_EQ(large.size(), QSize(32, 32));
    // All seven forms are checked, hidden ones included, at both icon sizes.
    for (TForm* form : std::vector<TForm*>{Form1, Form2, Form3, Form4, Form5, Form6, Form7}) {
        SCOPED_TRACE(form->Caption().str());
        const QIcon icon = form->Window()->windowIcon();
        EXPECT_TRUE(SameImage(icon.pixmap(16, 16), small));
        EXPECT_TRUE(SameImage(icon.pixmap(32, 32), large));
    }
}

TEST_F(SmallWindowsTest, MenuPlacesEachWindowAboutTheMainWindow)
{
    ShowEachOnce();
    MoveMain(100, 50, 700, 500);
    Pick(Form1->About1);
    ASSERT_TRUE(Form5->Visible());
    // The About box is centred on the main window by half the outer size difference, using integer
    // division.
    EXPECT_EQ(Form5->Left(), Form1->Left() + (Form1->Width() - Form5->Width()) / 2);
    EXPECT_EQ(Form5->Top(), Form1->Top() + (Form1->Height() - Form5->Height()) / 2);

    Pick(Form1->Commands1);
    Pick(Form1->Tutorial1);
    ASSERT_TRUE(Form6->Visible() && Form7->Visible());
    const int centreX = Form1->Left() + Form1->Width() / 2 - Form6->Width() / 2;
    const int centreY = Form1->Top() + Form1->Height() / 2 - Form6->Height() / 2;
    EXPECT_EQ(std::make_pair(Form6->Left(), Form6->Top()), std::make_pair(centreX - 10, centreY - 10));
    EXPECT_EQ(std::make_pair(Form7->Left(), Form7->Top()), std::make_pair(centreX + 10, centreY + 10));

    // Moved away by the user, then chosen again after the main window moved and shrank: placed anew.
    Form7->SetLeft(5);
    // The description is dragged away, and the main window is then moved and shrunk before the
    // description is picked again.
    Form7->SetTop(5);
    MoveMain(300, 200, 600, 450);
    Pick(Form1->Tutorial1);
    // Recomputed from the main window's new place and Form7's own size, this shows the position is
    // set anew on every pick, not only the first.
    EXPECT_EQ(Form7->Left(), Form1->Left() + Form1->Width() / 2 - Form7->Width() / 2 + 10);
    EXPECT_EQ(Form7->Top(), Form1->Top() + Form1->Height() / 2 - Form7->Height() / 2 + 10);
}

// ShowEachOnce is not called, so each window is shown here for the first time.
TEST_F(SmallWindowsTest, FirstShowingIsPlacedWithTheFrameCounted)
{
    MoveMain(100, 50, 700, 500);
    const std::vector<TForm*> windows = {Form5, Form6, Form7};
    // Outer sizes are recorded while the windows have never been shown.
    std::vector<std::pair<int, int>> unshown;
    for (TForm* form : windows)
        unshown.emplace_back(form->Width(), form->Height());
    for (TMenuItem* item : {Form1->About1, Form1->Commands1, Form1->Tutorial1})
        Pick(item);
    ASSERT_TRUE(Form5->Visible() && Form6->Visible() && Form7->Visible());
    // The outer size read before the first showing is the one the window then has, frame included.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The size read before showing equals the size afterwards, so centring before the first
        // showing already uses the size with the frame.
        EXPECT_EQ(unshown[i], std::make_pair(windows[i]->Width(), windows[i]->Height())) << i;
        // An outer width larger than the client width shows that the frame is really counted.
        EXPECT_GT(windows[i]->Width(), windows[i]->ClientWidth()) << i;
    }
    EXPECT_EQ(Form5->Left(), Form1->Left() + (Form1->Width() - Form5->Width()) / 2);
    EXPECT_EQ(Form5->Top(), Form1->Top() + (Form1->Height() - Form5->Height()) / 2);
    const int centreX = Form1->Left() + Form1->Width() / 2 - Form6->Width() / 2;
    const int centreY = Form1->Top() + Form1->Height() / 2 - Form6->Height() / 2;
    EXPECT_EQ(std::make_pair(Form6->Left(), Form6->Top()), std::make_pair(centreX - 10, centreY - 10));
    EXPECT_EQ(std::make_pair(Form7->Left(), Form7->Top()), std::make_pair(centreX + 10, centreY + 10));
}

TEST_F(SmallWindowsTest, AboutBoxLargerThanTheMainWindowTruncatesTheNegativeHalfTowardZero)
{
    // Make the main window 7 pixels narrower and 7 shorter than the box (its menu bar counts in its height).
    ShowEachOnce();
    MoveMain(400, 300, 300, 200);
    // The frame and menu-bar overhead is measured after a first resize, so the second resize can
    // hit an exact outer size.
    const int widthOver = Form1->Width() - Form1->ClientWidth();
    const int heightOver = Form1->Height() - Form1->ClientHeight();
    MoveMain(400, 300, Form5->Width() - 7 - widthOver, Form5->Height() - 7 - heightOver);
    ASSERT_EQ(Form1->Width() - Form5->Width(), -7);
    ASSERT_EQ(Form1->Height() - Form5->Height(), -7);
    Pick(Form1->About1);
    // (-7) / 2 truncates to -3 in C++, so the box starts 3 pixels left of and above the main
    // window, not 4.
    EXPECT_EQ(Form5->Left(), Form1->Left() - 3);
    EXPECT_EQ(Form5->Top(), Form1->Top() - 3);
}

TEST_F(SmallWindowsTest, ButtonsAndCloseBoxesHideTheWindowsAndKeepTheirState)
{
    struct Case {
        const char* what;
        TForm* window;
        TMenuItem* item;
        TButton* button;
    };
    for (const Case& c : {Case{"About", Form5, Form1->About1, Form5->BitBtn1},
                          Case{"functions", Form6, Form1->Commands1, Form6->Button1},
                          Case{"description", Form7, Form1->Tutorial1, Form7->Button1}}) {
        SCOPED_TRACE(c.what);
        Pick(c.item);
        ASSERT_TRUE(c.window->Visible());
        // The button hides the window without destroying it: the same window shows again on the
        // next pick.
        Click(c.button);
        EXPECT_FALSE(c.window->Visible());
        Pick(c.item);
        ASSERT_TRUE(c.window->Visible());
        // The close box behaves like the button, hiding the window.
        CloseWindow(c.window);
        EXPECT_FALSE(c.window->Visible());
        // Hiding a small window must leave the main window open.
        EXPECT_TRUE(Form1->Visible());
    }

    // Typed text in a memo lasts while the window is hidden.
    Pick(Form1->Commands1);
    auto* memo = static_cast<QPlainTextEdit*>(Form6->Memo1->Widget());
    memo->setFocus();
    // The cursor goes to the very start, so the typed text lands before the text's first
    // character.
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, "memo ");
    Click(Form6->Button1);
    Pick(Form1->Commands1);
    // The prefix check shows the typed text survived the hide and was put before the original
    // opening.
    EXPECT_EQ(MemoText(Form6->Memo1).rfind("memo ＭＥＲＶＯ", 0), 0u);
    // beeps and messageBoxes are the fixture's records of seam calls; empty means neither a beep
    // nor a message box came up.
    EXPECT_TRUE(beeps.empty());
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(SmallWindowsTest, CtrlCInTheMainWindowCopiesNothing)
{
    LoadWholeFile(Form1, WriteFile("rows.txt", "line1\nline2\nline3\n").string());
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard is preset, so any copy by Ctrl+C would show as a change.
    clipboard->setText("before");

    auto* edit = static_cast<QLineEdit*>(Form1->Edit4->Widget());
    edit->setFocus();
    QTest::keyClicks(edit, "123");
    edit->selectAll();
    ASSERT_TRUE(edit->hasSelectedText());
    PressKey(edit, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C with text selected in an edit box copies nothing.
    EXPECT_EQ(clipboard->text(), "before");

    // Column 1, row 2 holds "line2", since row 0 is the heading row and line1 is in row 1.
    ClickCell(1, 2);
    PressKey(Form1->StringGrid1->Viewport(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "before");

    // In the cell editor too.
    PressKey(Form1->StringGrid1->Viewport(), Qt::Key_F2);
    // F2 opens the cell editor on the selected cell.
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    // The cell editor is found through the focus widget; qobject_cast yields null if it is not a
    // QLineEdit.
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(cellEditor);
    cellEditor->selectAll();
    PressKey(cellEditor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "before");
    // Ctrl+C in the cell editor left the cell text as it was.
    EXPECT_EQ(Cell(1, 2), "line2");
    EXPECT_TRUE(beeps.empty());
}

TEST_F(SmallWindowsTest, WindowsOnTopStepDownWhileADialogOrMessageBoxRuns)
{
    // With a file, so that Save As asks for a name; the data sheet and the history window shown too, as
    // windows that never stand on top.
    LoadWholeFile(Form1, WriteFile("rows.txt", "line1\n").string());
    const std::vector<TForm*> onTop = {Form5, Form6, Form7}, normal = {Form1, Form2, Form4};
    // N6 and K2 show Form2 and Form4, as the next assertion checks.
    for (TMenuItem* item : {Form1->About1, Form1->Commands1, Form1->Tutorial1, Form1->N6, Form1->K2})
        Pick(item);
    ASSERT_TRUE(Form2->Visible() && Form4->Visible());
    // The stays-on-top flag of each of Form5, Form6 and Form7, in that order.
    const auto layers = [&] {
        std::vector<bool> above;
        for (TForm* form : onTop)
            above.push_back(form->Window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        return above;
    };
    // The captions of normal windows that carry the stays-on-top flag; none should ever carry it.
    const auto normalAbove = [&] {
        std::vector<std::string> above;
        for (TForm* form : normal)
            if (form->Window()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
                above.push_back(form->Caption().str());
        return above;
    };
    const std::vector<bool> allAbove(onTop.size(), true), noneAbove(onTop.size(), false);
    ASSERT_EQ(layers(), allAbove);

    // Each dialog notes the layers while it runs and is cancelled.
    std::vector<std::vector<bool>> whileOpen;
    // Each dialog seam records the layers at the moment it runs, then returns false so the dialog
    // counts as cancelled.
    const auto cancel = [&] {
        whileOpen.push_back(layers());
        return false;
    };
    seams::printDialog = [&](TPrintDialog&) { return cancel(); };
    seams::openDialog = [&](TOpenDialog&) { return cancel(); };
    seams::saveDialog = [&](TSaveDialog&) { return cancel(); };
    // The message box seam returns nothing, so it records the text and the layers and ignores
    // cancel's result.
    seams::messageBox = [&](const AnsiString&, const AnsiString& text) {
        messageBoxes.push_back({"", text.str()});
        cancel();
    };
    Pick(Form1->Print1);
    Pick(Form1->Open1);
    Pick(Form1->SaveAs1);
    Form4->Edit1->SetText("abc");
    // With "abc" in Form4's Edit1, Undo is the step that brings up the one message box.
    Pick(Form1->Undo1);

    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, "'abc' は整数ではありません");
    // Four snapshots (print, open, save as and the message box) all show no window on top while
    // each runs.
    EXPECT_EQ(whileOpen, std::vector<std::vector<bool>>(4, noneAbove));
    // Once every dialog is over, all three windows stand on top again and stay visible.
    EXPECT_EQ(layers(), allAbove);
    EXPECT_EQ(normalAbove(), std::vector<std::string>{});
    for (TForm* form : onTop)
        EXPECT_TRUE(form->Visible());
}

namespace {

// The windows raised, in order, each with whether it stood in the top layer when raised. The offscreen
// platform keeps no stacking order, so the raises are what a test can see of it.
class RaiseLog : public QObject {
public:
    // Maps each form's top-level widget back to its form and watches that widget's events.
    explicit RaiseLog(const std::vector<TForm*>& forms)
    {
        for (TForm* form : forms) {
            windows_[form->Window()] = form;
            form->Window()->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each z-order change is logged with the widget's stays-on-top flag as it is at that
        // moment.
        if (event->type() == QEvent::ZOrderChange) {
            auto* window = static_cast<QWidget*>(watched);
            // at() throws for an unregistered widget, but the filter is installed only on widgets
            // in the map.
            raised.emplace_back(windows_.at(window)->Caption().str(),
                                window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        }
        // Returning false passes the event on to the widget; the log only watches.
        return false;
    }
    std::vector<std::pair<std::string, bool>> raised;

private:
    std::map<QObject*, TForm*> windows_;
};

} // namespace

TEST_F(SmallWindowsTest, WindowsOnTopComeBackAfterADialogAsTheyStood)
{
    RaiseLog log({Form1, Form2, Form3, Form4, Form5, Form6, Form7});
    // Each dialog forgets what was raised before it and is cancelled.
    const auto cancel = [&log] {
        // Clearing at the moment the dialog runs leaves in the log only the raises that follow it,
        // the windows being put back.
        log.raised.clear();
        return false;
    };
    seams::openDialog = [&](TOpenDialog&) { return cancel(); };
    seams::printDialog = [&](TPrintDialog&) { return cancel(); };

    // The About box shown last stands on top of the description.
    Pick(Form1->Tutorial1);
    Pick(Form1->About1);
    Pick(Form1->Open1);
    using Raises = std::vector<std::pair<std::string, bool>>;
    // The description comes back first and the About box last, so the box stays above it, and both
    // are in the top layer.
    EXPECT_EQ(log.raised, (Raises{{Form7->Caption().str(), true}, {Form5->Caption().str(), true}}));

    // The functions window is shown, then the user brings the description to the front.
    Pick(Form1->Commands1);
    // Activating the description brings it to the front, so on restoring it must be raised last.
    Form7->Window()->activateWindow();
    // The wait makes sure the activation has taken effect before the print dialog runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form7->Window()));
    Pick(Form1->Print1);
    // The About box, functions and description come back in the order they stood, the description
    // last, each in the top layer.
    EXPECT_EQ(log.raised,
              (Raises{{Form5->Caption().str(), true}, {Form6->Caption().str(), true}, {Form7->Caption().str(), true}}));
}
