// The grid's cell editor: typed text lands in the cell it was opened on, whatever the program does meanwhile,
// a row stays one line, and the bytes it was not typed over stay as they were.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "FormsFixture.h"
#include "GridRows.h"
#include "platform/TextCodec.h"

namespace {

// A minimal drawing of 18 lines: an empty HEADER section, then an ENTITIES section with one LINE
// on layer 0, then EOF. Grid row r holds kSections[r - 1], so row 12 is the "LINE" text.
const std::vector<std::string> kSections = {"  0", "SECTION", "  2", "HEADER", "  0", "ENDSEC",
                                            "  0", "SECTION", "  2", "ENTITIES", "  0", "LINE",
                                            "  8", "0",       "  0", "ENDSEC",  "  0", "EOF"};

// Every line, the last included, gets a "\n", so the written file ends in a newline.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

class CellEditorTest : public FormsTest {
protected:
    // Enter as the user presses it next: into the editor when one is still open.
    void PressEnter()
    {
        TStringGrid* grid = Form1->StringGrid1;
        // A drop or a jump may already have closed the editor. Enter then goes to the grid itself,
        // and the tests check that this Enter writes the abandoned text nowhere.
        PressKey(grid->Editing() ? CellEditor() : grid->Widget(), Qt::Key_Return);
    }

    static QPoint CursorAt(QLineEdit* editor)
    {
        // The centre of the cursor rectangle, in the editor's own coordinates. Drops and context
        // menus are aimed here so the text goes in at the cursor.
        return editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    }

    // F2 on the cell (1, row): the editor opens with the cell's text.
    QLineEdit* OpenCell(int row)
    {
        ClickCell(1, row);
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_F2);
        // Null when F2 did not open the editor; callers assert on it before use.
        return Form1->StringGrid1->Editing() ? CellEditor() : nullptr;
    }
};

TEST_F(CellEditorTest, DropDuringEditLeavesTheNewFileAsRead)
{
    // The second file differs from the first only at row 5, the row being edited. Typed text
    // wrongly carried over would show there.
    std::vector<std::string> other = kSections;
    other[4] = "  9";
    Drop({WriteFile("first.dxf", Joined(kSections)).string()});
    // This leaves the editor open on row 5 while the next file is dropped.
    TypeIntoCell(5, "typed");
    Drop({WriteFile("second.dxf", Joined(other)).string()});
    EXPECT_FALSE(Form1->StringGrid1->Editing());
    // This Enter must not write "typed" into the new file: every row is compared with what was
    // read.
    PressEnter();
    for (int r = 1; r <= static_cast<int>(other.size()); ++r)
        EXPECT_EQ(Cell(1, r), other[static_cast<std::size_t>(r - 1)]) << r;
}

TEST_F(CellEditorTest, JumpDuringEditKeepsTextInItsOwnCell)
{
    // A header long enough that the jump to ENTITIES scrolls the grid.
    std::vector<std::string> lines = {"  0", "SECTION", "  2", "HEADER"};
    // Twenty pairs add 40 lines, so ENTITIES falls on row 50 of 58 and the jump must scroll past
    // row 20.
    for (int i = 0; i < 20; ++i)
        lines.insert(lines.end(), {"  9", "$V" + std::to_string(i)});
    // Index 4 is the HEADER's "  0" before ENDSEC, so the header's own four opening lines are not
    // repeated.
    lines.insert(lines.end(), kSections.begin() + 4, kSections.end());
    // Not active, the window gives no focus to the clicked button: only the jump itself can close the editor.
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        // A null active window makes the second pass run with the window inactive.
        QApplication::setActiveWindow(active ? Form1->Window() : nullptr);
        PutRows(lines);
        TypeIntoCell(3, "typed");
        // This jumps to ENTITIES while row 3 is still being edited, as the RadioGroup1 caption
        // checked below confirms.
        Click(Form1->BitBtn9);
        PressEnter();
        EXPECT_EQ(Form1->RadioGroup1->Caption(), "ENTITIES");
        EXPECT_GT(Form1->StringGrid1->TopRow(), 20);
        for (int r = 1; r <= static_cast<int>(lines.size()); ++r) {
            // Only row 3 changes. Column 0 still numbers every row with FormatLineNo, so no text
            // moved between rows when the grid scrolled.
            EXPECT_EQ(Cell(1, r), r == 3 ? "typed" : lines[static_cast<std::size_t>(r - 1)]) << r;
            EXPECT_EQ(Cell(0, r), FormatLineNo(r)) << r;
        }
    }
}

TEST_F(CellEditorTest, ProgramMovesCloseTheEditorIntoItsCell)
{
    // Each move changes the grid from the program side while the editor is open. The selection and
    // the written cell both target row 12, away from the edited row 2.
    const std::vector<std::pair<const char*, std::function<void(TStringGrid*)>>> moves = {
        {"selection", [](TStringGrid* g) { g->SetSelection(TGridRect{1, 12, 1, 12}); }},
        {"top row", [](TStringGrid* g) { g->SetTopRow(10); }},
        {"cell", [](TStringGrid* g) { g->SetCell(1, 12, "written"); }},
        {"row count", [](TStringGrid* g) { g->SetRowCount(30); }},
        {"row shift", [](TStringGrid* g) { g->InsertRow(1, 18); }},
    };
    // The focus goes straight back to the grid: no other control is entered and left on the way.
    int exits = 0;
    // Any OnExit on these boxes would mean the focus passed through another control on its way
    // back to the grid.
    for (TComboBox* box : {Form1->ComboBox1, Form1->ComboBox2, Form1->ComboBox3})
        box->OnExit = [&exits](TObject*) { ++exits; };
    QApplication::setActiveWindow(Form1->Window());
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        PutRows(kSections);
        TypeIntoCell(2, "typed");
        move(Form1->StringGrid1);
        EXPECT_FALSE(Form1->StringGrid1->Editing());
        EXPECT_EQ(QApplication::focusWidget(), Form1->StringGrid1->Widget());
        PressEnter();
        // After the row shift, the edited line is expected one row lower, at row 3.
        const int row = std::string(name) == "row shift" ? 3 : 2;
        EXPECT_EQ(Cell(1, row), "typed");
        // The typed text must not follow the selection or the write to row 12.
        EXPECT_NE(Cell(1, 12), "typed");
    }
    EXPECT_EQ(exits, 0);
}

TEST_F(CellEditorTest, OpeningAndClosingTheEditorKeepsTheCellWhole)
{
    // 40000 characters is more than QLineEdit's default maximum length of 32767. The text must
    // still come back whole, with "b" appended.
    const std::string longLine(40000, 'a');
    const std::string shiftJis = "\x93\xfa\x96\x7b"; // bytes of another encoding than typed text gets
    struct Case {
        const char* what;
        std::string cell;
        QString typed; // at the end of the text, after F2
        std::string after;
    };
    const Case cases[] = {
        {"a line longer than a line edit holds", longLine, "b", longLine + "b"},
        {"nothing typed", shiftJis, "", shiftJis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutRows({"x", c.cell});
        ClickCell(1, 2);
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_F2);
        ASSERT_TRUE(Form1->StringGrid1->Editing());
        PressKey(CellEditor(), Qt::Key_End);
        QTest::keyClicks(CellEditor(), c.typed);
        PressKey(CellEditor(), Qt::Key_Return);
        EXPECT_FALSE(Form1->StringGrid1->Editing());
        // EXPECT_TRUE with the size as message, so a failure prints a length rather than 40000
        // bytes.
        EXPECT_TRUE(Cell(1, 2) == c.after) << Cell(1, 2).size();
    }
}

TEST_F(CellEditorTest, LineEndsThatComeIntoTheEditorAreDropped)
{
    // CRLF, a lone CR and a lone LF all go. Only "xyz" goes in, so each path must give "abxyzQcd".
    const QString pasted = QString::fromLatin1("x\r\ny\rz\n");
    const auto drop = [&pasted](QLineEdit* editor) {
        QMimeData mime;
        mime.setText(pasted);
        const QPoint at = CursorAt(editor);
        // The drag enter event comes first, as in a real drag, before the drop is delivered.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor, &dropped);
    };
    const auto contextMenuPaste = [this](QLineEdit* editor) {
        const QPoint at = CursorAt(editor);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, editor->mapToGlobal(at));
        QApplication::sendEvent(editor, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        // QLineEdit's menu entries end in a tab and the native shortcut text. The Paste entry is
        // found that way rather than by its translated name.
        const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions())
            if (action->text().endsWith('\t' + shortcut))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // Clicking the entry must also close the menu.
        EXPECT_FALSE(QApplication::activePopupWidget());
    };
    const auto inputMethod = [&pasted](QLineEdit* editor) {
        QInputMethodEvent event;
        event.setCommitString(pasted);
        QApplication::sendEvent(editor, &event);
    };
    const std::vector<std::pair<const char*, std::function<void(QLineEdit*)>>> paths = {
        {"Shift+Insert", [this](QLineEdit* editor) { PressKey(editor, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"context menu", contextMenuPaste},
        {"drop", drop},
        {"input method", inputMethod},
    };
    for (const auto& [name, put] : paths) {
        SCOPED_TRACE(name);
        // Set on each pass, because the Shift+Insert and context-menu paths paste from the
        // clipboard.
        QApplication::clipboard()->setText(pasted);
        PutRows({"abcd"});
        QLineEdit* editor = OpenCell(1);
        ASSERT_TRUE(editor);
        // Home and two Rights put the cursor after "ab", so the text lands between "b" and "c".
        PressKey(editor, Qt::Key_Home);
        PressKey(editor, Qt::Key_Right);
        PressKey(editor, Qt::Key_Right);
        put(editor);
        // Typing goes on where the text went in.
        QTest::keyClicks(editor, "Q");
        PressEnter();
        EXPECT_EQ(Cell(1, 1), "abxyzQcd");
    }
}

TEST_F(CellEditorTest, AnEditKeepsTheBytesItDidNotTouch)
{
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // Only moves to the end, so typed text is appended.
    const Keys end = {{Qt::Key_End, {}}};
    // Home, then Shift+End, selects everything. Shift+Delete cuts it to the clipboard and
    // Shift+Insert pastes it back, so the bytes make a round trip through the clipboard as text.
    const Keys cutAndPasteAll = {{Qt::Key_Home, {}}, {Qt::Key_End, Qt::ShiftModifier},
                                 {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ShiftModifier}};
    struct Case {
        const char* what;
        bool shiftJis; // the loaded file's encoding, which typed text takes
        std::string cell;
        Keys keys; // after F2
        QString typed; // committed by the input method
        std::string after;
    };
    // In the first case the cursor ends after \x80 and B, and Backspace removes B. The committed
    // character's bytes take B's place, while \x80, \xA0, C and \x83 stay untouched. In the emoji
    // cases, Right then Shift+Right selects the whole surrogate pair, which is replaced.
    const Case cases[] = {
        {"bytes of no character, and a lead byte without its trail", true, "\x80" "B\xA0" "C\x83",
         {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, {}}, {Qt::Key_Backspace, {}}}, "日",
         "\x80\x93\xFA\xA0" "C\x83"},
        {"a character that Shift-JIS codes twice", true, "\xED\x40" "A", end, "x", "\xED\x40" "Ax"},
        {"UTF-8 text in a Shift-JIS file", true, "寸法", end, "日", "寸法\x93\xFA"},
        {"bytes of no character in a UTF-8 file", false, "\xFF" "a\xC3", {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}},
         "é", "\xFF" "é" "a\xC3"},
        {"a carriage return read with the line", true, "a\rb", end, "c", "a\rbc"},
        {"a character of two UTF-16 units typed over by one with the same first unit", false, "a😀b",
         {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, Qt::ShiftModifier}}, "😁", "a😁b"},
        {"... or with the same second unit", false, "a😀b",
         {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Right, Qt::ShiftModifier}}, "\U00020600",
         "a\U00020600b"},
        {"a lead byte before a byte that is no trail byte, deleted", true, "\x93\xFA\x83 B\x93\xFA",
         {{Qt::Key_Home, {}}, {Qt::Key_Right, {}}, {Qt::Key_Delete, {}}}, "", "\x93\xFA B\x93\xFA"},
        {"the whole text cut and pasted back", true, "A\x80\x93\xFA\x83", cutAndPasteAll, "", "A\x80\x93\xFA\x83"},
        {"the highest byte cut and pasted back", true, "\x93\xFA\xFF", cutAndPasteAll, "", "\x93\xFA\xFF"},
        {"... in a UTF-8 file", false, "a\xFF", cutAndPasteAll, "", "a\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Chooses the encoding that typed text is written in, per case.
        SetShiftJisInput(c.shiftJis);
        PutRows({"x", c.cell});
        QLineEdit* editor = OpenCell(2);
        ASSERT_TRUE(editor);
        for (const auto& [key, modifiers] : c.keys)
            PressKey(editor, key, modifiers);
        // A commit through an input method event brings non-ASCII and two-unit characters in as
        // one piece. An empty commit inserts nothing, so those cases test the keys alone.
        QInputMethodEvent typed;
        typed.setCommitString(c.typed);
        QApplication::sendEvent(editor, &typed);
        PressEnter();
        // A failure prints the cell as hex bytes, since many cases hold bytes that would not print
        // readably.
        EXPECT_TRUE(Cell(1, 2) == c.after) << QByteArray::fromStdString(Cell(1, 2)).toHex(' ').toStdString();
    }
}

TEST_F(CellEditorTest, KeysTypedAfterACharacterOfTwoUnitsFromTheInputMethodFollowIt)
{
    // Text after the cursor, so that offsets out of step with the units show as misplaced bytes.
    SetShiftJisInput(false);
    // The cursor goes after "a", so "b" follows it. The committed character is two UTF-16 units,
    // and "x" must land right after it, giving a, the character, x, b.
    PutRows({"x", "ab"});
    QLineEdit* editor = OpenCell(2);
    ASSERT_TRUE(editor);
    PressKey(editor, Qt::Key_Home);
    PressKey(editor, Qt::Key_Right);
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8("\U0002000B"));
    QApplication::sendEvent(editor, &typed);
    QTest::keyClicks(editor, "x");
    PressEnter();
    EXPECT_TRUE(Cell(1, 2) == "a\U0002000Bxb") << QByteArray::fromStdString(Cell(1, 2)).toHex(' ').toStdString();
}
