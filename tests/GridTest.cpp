// The line grid: row numbers, the cursor row, the two-click range, the Top/End scroll, the section button.
#include <QApplication>

#include "FormsFixture.h"
#include "GridRows.h"

namespace {

// Status text while a double-click has armed a range and waits for the click on its other end; its
// being cleared marks the range completed.
const char* const kPickEnd = "選択範囲の終了行をクリックしてください！";

// True only when all four edges match, so a grid selection can be checked in one assertion.
bool SameRect(const TGridRect& a, const TGridRect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

} // namespace

// Each number is right-aligned in a field of eight characters; one that needs more, such as
// 123456789 with nine digits or -2147483648 with eleven characters, comes back whole rather than
// cut to eight.
TEST(FormatLineNoTest, PadsToEightWithoutCutting)
{
    const struct {
        long long n;
        const char* text;
    } cases[] = {
        {0, "       0"},         {12345, "   12345"},     {-5, "      -5"},
        {12345678, "12345678"},  {-1234567, "-1234567"}, {123456789, "123456789"},
        {-2147483648LL, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLineNo(c.n), c.text) << c.n;
}

// Adds helpers over the main form's grid: scrolling by the first visible row and checking a picked
// range everywhere it shows.
class GridTest : public FormsTest {
protected:
    void ScrollTo(int top) { Form1->StringGrid1->SetTopRow(top); }
    int TopRow() const { return Form1->StringGrid1->TopRow(); }
    // A range shows in three places that must agree: FRangeTop and FRangeBottom hold the rows,
    // Edit21 and Edit22 show them padded by FormatLineNo, and RadioGroup1's caption names the
    // range, '**' for one picked with the mouse.
    void ExpectRange(int top, int bottom, const char* caption)
    {
        EXPECT_EQ(Form1->FRangeTop, top);
        EXPECT_EQ(Form1->FRangeBottom, bottom);
        EXPECT_EQ(Form1->Edit21->Text(), FormatLineNo(top));
        EXPECT_EQ(Form1->Edit22->Text(), FormatLineNo(bottom));
        EXPECT_EQ(Form1->RadioGroup1->Caption().str(), caption);
    }
};

// Row 2 holds text, so the click makes it the cursor row: its padded number goes to Edit4, the
// bare number to Edit3, the old status is cleared and the selector's item drops to -1, while
// Edit28 stays empty with no first file line set.
TEST_F(GridTest, ClickTakesCursorRowOnlyOnRowsWithText)
{
    PutRows({"  0", "SECTION", "", "2"});
    Form1->StatusBar1->SetSimpleText("old");
    Form1->RadioGroup1->SetItemIndex(1);

    ClickCell(1, 2);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Form1->FCursorRow, 2);
    EXPECT_EQ(Form1->Edit4->Text(), "       2");
    EXPECT_EQ(Form1->Edit3->Text(), "2");
    EXPECT_EQ(Form1->Edit28->Text(), "");
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), -1);

    // An empty line of the file and a blank filler row: only the two boxes are emptied.
    for (int row : {3, 12}) {
        Form1->RadioGroup1->SetItemIndex(0);
        Form1->Edit28->SetText("x");
        ClickCell(1, row);
        EXPECT_EQ(Form1->Edit4->Text(), "") << row;
        EXPECT_EQ(Form1->Edit28->Text(), "") << row;
        EXPECT_EQ(Form1->FCursorRow, 2) << row;
        EXPECT_EQ(Form1->Edit3->Text(), "2") << row;
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 0) << row;
    }
}

TEST_F(GridTest, CursorRowOfSectionLoadShowsFileLine)
{
    PutRows({"0", "SECTION", "2", "ENTITIES"});
    Form1->FSectionName = "ENTITIES";
    Form1->FFirstFileLine = 1203;

    ClickCell(1, 1);
    EXPECT_EQ(Form1->Edit4->Text(), "       1");
    EXPECT_EQ(Form1->Edit28->Text(), "    1203");
    EXPECT_EQ(Form1->Edit3->Text(), "1");

    PressKey(Form1->StringGrid1->Widget(), Qt::Key_Down);
    EXPECT_EQ(Form1->Edit28->Text(), "    1204");
}

TEST_F(GridTest, DoubleClickThenClickPicksRange)
{
    PutRows(NumberedLines(60));
    // With twenty visible rows, a top row of 41 shows rows 41 to 60, so the double-click can reach
    // row 50.
    ScrollTo(41);
    DoubleClickCell(1, 50);
    EXPECT_EQ(Status(), kPickEnd);
    EXPECT_EQ(Form1->FSelPending, 1);
    EXPECT_EQ(Form1->FSelAnchor, 50);
    EXPECT_TRUE(SameRect(Form1->StringGrid1->Selection(), {0, 50, 1, 50}));
    EXPECT_EQ(Form1->Edit4->Text(), "      50");

    ScrollTo(1);
    ClickCell(1, 10);
    // The rows are ordered top to bottom whichever end came first: anchor 50 and end click 10 give
    // 10 to 50, selected in column 0 only.
    ExpectRange(10, 50, "**");
    EXPECT_TRUE(SameRect(Form1->StringGrid1->Selection(), {0, 10, 0, 50}));
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Form1->FSelPending, 0);
    // The completing click takes no cursor row; the keys go to the range selector.
    EXPECT_EQ(Form1->Edit4->Text(), "      50");
    EXPECT_TRUE(Form1->RadioGroup1->Widget()->isAncestorOf(QApplication::focusWidget()));

    // Disarmed: the next click is a plain cursor step.
    ClickCell(1, 12);
    EXPECT_EQ(Form1->Edit4->Text(), "      12");
    ExpectRange(10, 50, "**");
}

// An end click on the anchor's own row gives a range of that row alone, 5 to 5.
TEST_F(GridTest, DoubleClickAndClickOnSameRowGiveOneRowRange)
{
    PutRows(NumberedLines(30));
    DoubleClickCell(1, 5);
    ClickCell(1, 5);
    ExpectRange(5, 5, "**");
    EXPECT_TRUE(SameRect(Form1->StringGrid1->Selection(), {0, 5, 0, 5}));
}

// A double-click while armed does two jobs: its first click completes 5 to 8, and the double-click
// itself arms a new range anchored at 8, so the next click at 12 gives 8 to 12.
TEST_F(GridTest, DoubleClickWhileArmedCompletesRangeAndArmsAgain)
{
    PutRows(NumberedLines(30));
    DoubleClickCell(1, 5);
    DoubleClickCell(1, 8);
    ExpectRange(5, 8, "**");
    // The click that completed the range is the double-click's only one: the cursor row stays.
    EXPECT_EQ(Form1->Edit4->Text(), "       5");
    EXPECT_EQ(Form1->Edit3->Text(), "5");
    EXPECT_EQ(Form1->FSelPending, 1);
    EXPECT_EQ(Form1->FSelAnchor, 8);
    EXPECT_EQ(Status(), kPickEnd);

    ClickCell(1, 12);
    ExpectRange(8, 12, "**");
}

// With no rows put into the grid, a double-click clears the status and both cursor boxes but arms
// nothing and leaves the caption empty.
TEST_F(GridTest, DoubleClickWithNothingLoadedArmsNothing)
{
    Form1->StatusBar1->SetSimpleText("old");
    Form1->Edit4->SetText("       7");
    Form1->Edit28->SetText("    1000");
    DoubleClickCell(1, 3);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Form1->Edit4->Text(), "");
    EXPECT_EQ(Form1->Edit28->Text(), "");
    EXPECT_EQ(Form1->FSelPending, 0);
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "");
}

TEST_F(GridTest, AnchorFromBeforeLoadStaysWithinRowsHeld)
{
    PutRows(NumberedLines(60));
    ScrollTo(41);
    DoubleClickCell(1, 50);
    ScrollTo(1);

    // A shorter file now: the anchor falls back to its last line.
    PutRows(NumberedLines(10));
    ClickCell(1, 3);
    // The click at row 3 and the anchor held at row 10 of the ten-line file give 3 to 10 and
    // disarm.
    ExpectRange(3, 10, "**");
    EXPECT_EQ(Form1->FSelPending, 0);

    // No data rows at all: no range, the click is a cursor step.
    PutRows(NumberedLines(60));
    ScrollTo(41);
    DoubleClickCell(1, 50);
    ScrollTo(1);
    PutRows({});
    Form1->RadioGroup1->SetCaption("*");
    ClickCell(1, 3);
    EXPECT_EQ(Form1->FSelPending, 0);
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "*");
    EXPECT_EQ(Form1->Edit4->Text(), "");
    EXPECT_EQ(Status(), "");
}

// The end click lands on filler row 15 of a five-line file and is held to row 5, so the range is 3
// to 5.
TEST_F(GridTest, PickedRangeEndsOnTheLastDataRow)
{
    PutRows(NumberedLines(5));
    DoubleClickCell(1, 3);
    ClickCell(1, 15);
    ExpectRange(3, 5, "**");
}

// Item 0 scrolls the range's first row to the top and item 1 its last row to the bottom, only when
// the range is longer than the twenty visible rows: 30 to 49 leaves top row 1, while 30 to 50
// gives 30 and then 31, since 31 + 20 - 1 = 50.
TEST_F(GridTest, TopAndEndScrollOnlyNamedRangesLongerThanTwentyRows)
{
    PutRows(NumberedLines(100));
    // Each end is scrolled into view before it is clicked, and the grid goes back to row 1 so any
    // scroll the selector makes shows.
    const auto pick = [this](int first, int last) {
        ScrollTo(first);
        DoubleClickCell(1, first);
        ScrollTo(last);
        ClickCell(1, last);
        ScrollTo(1);
    };

    pick(30, 49); // 20 rows fit the grid
    ClickRadioItem(Form1->RadioGroup1, 1);
    EXPECT_EQ(TopRow(), 1);

    pick(30, 50);
    ClickRadioItem(Form1->RadioGroup1, 0);
    EXPECT_EQ(TopRow(), 30);
    ClickRadioItem(Form1->RadioGroup1, 1);
    EXPECT_EQ(TopRow(), 31);
    EXPECT_EQ(TopRow() + Form1->StringGrid1->VisibleRowCount() - 1, 50);

    // A whole-file load cut by the line limit has no name: nothing scrolls.
    Form1->FFirstFileLine = 1;
    Click(Form1->BitBtn0);
    ScrollTo(40);
    ClickRadioItem(Form1->RadioGroup1, 0);
    EXPECT_EQ(TopRow(), 40);
}

// BitBtn0 makes all 21 rows the range, one more than fits, so End puts row 21 at the bottom with
// top row 2 (2 + 20 - 1 = 21) and Top returns to row 1.
TEST_F(GridTest, EndShowsLastRowOfTwentyOneAtBottom)
{
    PutRows(NumberedLines(21));
    Click(Form1->BitBtn0);
    ClickRadioItem(Form1->RadioGroup1, 1);
    EXPECT_EQ(TopRow(), 2);
    ClickRadioItem(Form1->RadioGroup1, 0);
    EXPECT_EQ(TopRow(), 1);
}

// BitBtn0 makes rows 1 to the line count the range, scrolls to the top and keeps the selector's
// item; the caption is the section name after a section load, '*' for a whole file, and empty for
// an empty grid or a load cut by the line limit.
TEST_F(GridTest, SectionButtonMakesWholeGridTheRange)
{
    const struct {
        int lines;
        int firstFileLine;
        const char* section;
        const char* caption;
    } cases[] = {
        {0, 0, "", ""},
        {40, 0, "", "*"},
        {40, 1203, "ENTITIES", "ENTITIES"},
        {40, 1, "", ""}, // cut by the line limit
    };
    for (const auto& c : cases) {
        PutRows(NumberedLines(c.lines));
        // RowCount is raised to 100 after the rows are put, so the range must come from the line
        // count: 40 lines give 1 to 40, and none give 0 to 0 with both boxes emptied.
        Form1->StringGrid1->SetRowCount(100);
        Form1->FFirstFileLine = c.firstFileLine;
        Form1->FSectionName = c.section;
        Form1->RadioGroup1->SetCaption("**");
        Form1->RadioGroup1->SetItemIndex(1);
        Form1->Edit21->SetText("x");
        Form1->Edit22->SetText("y");
        ScrollTo(50);

        Click(Form1->BitBtn0);
        EXPECT_EQ(Form1->RadioGroup1->Caption(), c.caption) << c.lines << c.section;
        EXPECT_EQ(Form1->FRangeTop, c.lines ? 1 : 0);
        EXPECT_EQ(Form1->FRangeBottom, c.lines);
        EXPECT_EQ(Form1->Edit21->Text(), c.lines ? FormatLineNo(1) : AnsiString());
        EXPECT_EQ(Form1->Edit22->Text(), c.lines ? FormatLineNo(c.lines) : AnsiString());
        EXPECT_EQ(TopRow(), 1);
        EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 1);
    }
    EXPECT_TRUE(beeps.empty());
}

TEST_F(GridTest, LineCountEnablesSearchAndFindButtons)
{
    const TBitBtn* five[] = {Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn26, Form1->BitBtn3, Form1->BitBtn4};
    // The counts go 1, 0, 25 so each button is switched off and then on again, while BitBtn0 stays
    // enabled.
    for (int lines : {1, 0, 25}) {
        PutRows(NumberedLines(lines));
        for (const TBitBtn* button : five)
            EXPECT_EQ(button->Enabled(), lines >= 1) << lines << " " << button->Caption().str();
    }
    EXPECT_TRUE(Form1->BitBtn0->Enabled());
}

// A printable key opens the cell editor with that key as its first character, so 'E' then 'OF'
// gives 'EOF'; Return writes it without changing the row label or FLineCount, and Escape drops a
// started edit.
TEST_F(GridTest, TypingIntoCellEditsItInPlace)
{
    PutRows({"  0", "SECTION"});
    ClickCell(1, 2);
    QWidget* grid = Form1->StringGrid1->Widget();
    QTest::keyClicks(grid, "E");
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    QLineEdit* editor = CellEditor();
    QTest::keyClicks(editor, "OF");
    PressKey(editor, Qt::Key_Return);
    EXPECT_FALSE(Form1->StringGrid1->Editing());
    EXPECT_EQ(Cell(1, 2), "EOF");
    EXPECT_EQ(Cell(0, 2), "       2");
    EXPECT_EQ(Form1->FLineCount, 2);

    ClickCell(1, 1);
    QTest::keyClick(grid, Qt::Key_X);
    PressKey(CellEditor(), Qt::Key_Escape);
    EXPECT_EQ(Cell(1, 1), "  0");
}

// Runs on the main grid and the history grid: a key held with Alt or Meta must neither open an
// editor nor change the cell, while plain, shifted, keypad and group-switched keys open one
// holding just that character, which Escape cancels.
TEST_F(GridTest, KeysHeldWithAltOrMetaTypeNothing)
{
    LoadWholeFile(Form1, DataPath("sections.dxf"));
    const std::string firstLine = Cell(1, 1);
    Pick(Form1->K2); // the history grid too, which has no filler rows
    struct Case {
        char key;
        Qt::KeyboardModifiers modifiers;
        bool types;
    };
    // AltGr reaches Qt as a group switch, a keypad digit with the keypad modifier: both are typing.
    const Case cases[] = {
        {'s', Qt::AltModifier, false},     {'o', Qt::AltModifier, false},      {'1', Qt::AltModifier, false},
        {'S', Qt::AltModifier | Qt::ShiftModifier, false}, {'q', Qt::MetaModifier, false},
        {'s', Qt::NoModifier, true},       {'S', Qt::ShiftModifier, true},     {'5', Qt::KeypadModifier, true},
        {'@', Qt::GroupSwitchModifier, true},
    };
    for (TStringGrid* grid : {Form1->StringGrid1, Form4->StringGrid1}) {
        const int row = 1;
        const std::string text = grid->Cells(1, row).str();
        QTest::mouseClick(grid->Viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
        ASSERT_EQ(grid->Row(), row);
        for (const Case& c : cases) {
            const auto key = static_cast<Qt::Key>(QChar(c.key).toUpper().unicode());
            SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, key)).toString().toStdString());
            QTest::keyClick(grid->Widget(), c.key, c.modifiers);
            EXPECT_EQ(grid->Editing(), c.types);
            if (grid->Editing()) {
                auto* editor = grid->Viewport()->findChildren<QLineEdit*>().last();
                EXPECT_EQ(editor->text(), QString(QChar(c.key)));
                QTest::keyClick(editor, Qt::Key_Escape);
            }
            EXPECT_EQ(grid->Cells(1, row).str(), text);
        }
        for (const Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
            QTest::keyClick(grid->Widget(), Qt::Key_F2, held);
            EXPECT_FALSE(grid->Editing()) << held;
        }
    }
    // A click on another row takes nothing into the line it left.
    ClickCell(1, 3);
    EXPECT_EQ(Cell(1, 1), firstLine);
    EXPECT_EQ(Form4->Edit1->Text(), "0");
}

// The file is four newline-ended lines loaded whole; F2 keeps row 2's text and appends to it, a
// typed key replaces row 3's text, and rows 1 and 4 and row 3's label stay as read.
TEST_F(GridTest, EditingALoadedRowChangesThatRowAlone)
{
    const std::vector<std::string> lines = {"  0", "a line read from the file", "another line read from the file", "EOF"};
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    LoadWholeFile(Form1, WriteFile("edit.dxf", bytes).string());
    ClickCell(1, 2);
    QWidget* grid = Form1->StringGrid1->Widget();
    PressKey(grid, Qt::Key_F2);
    QLineEdit* editor = CellEditor();
    QTest::keyClicks(editor, " and typed");
    PressKey(editor, Qt::Key_Return);
    ClickCell(1, 3);
    QTest::keyClicks(grid, "x");
    PressKey(CellEditor(), Qt::Key_Return);

    EXPECT_EQ(Cell(1, 1), "  0");
    EXPECT_EQ(Cell(1, 2), "a line read from the file and typed");
    EXPECT_EQ(Cell(1, 3), "x");
    EXPECT_EQ(Cell(1, 4), "EOF");
    EXPECT_EQ(Cell(0, 3), "       3");
}
