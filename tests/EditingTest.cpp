// Insert, delete and undo through the Edit menu's keys.
#include "EditingSupport.h"

// Inserting at row 1 opens a blank line there and pushes A, B and C down to rows 2 to 4. Column 0
// is renumbered, Edit1 shows the new line count, and the history gains a row of the form (row,
// text, kind).
TEST_F(EditingTest, InsertDeleteAndUndoRenumberAndRecord)
{
    Put({"A", "B", "C"});
    const auto before = Snapshot();

    ClickCell(1, 1);
    CtrlKey(Qt::Key_I);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "A", "B", "C"}));
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(Cell(0, r), FormatLineNo(r).str());
    EXPECT_EQ(Form1->Edit1->Text(), "4");
    // With 4 lines the grid still has 21 rows, the same as PutRows gives: max(21, 4 + 1).
    EXPECT_EQ(Form1->StringGrid1->RowCount(), 21);
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(1, "", "I")}));

    // After the insert, row 3 holds "B". Deleting it records (3, "B", "D"), and C moves up to row
    // 3.
    ClickCell(1, 3);
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "A", "C"}));
    // The row that C left is cleared in both the number column and the text column.
    EXPECT_EQ(Cell(0, 4), "");
    EXPECT_EQ(Cell(1, 4), "");
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(1, "", "I"), Entry(3, "B", "D")}));
    // The history grid has two entries and 3 rows.
    EXPECT_EQ(Form4->StringGrid1->RowCount(), 3);

    // Ctrl+Z takes the newest entry, the delete, first. B returns to row 3 and only the insert
    // entry stays.
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "A", "B", "C"}));
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(1, "", "I")}));
    // The Undo menu item does the same as Ctrl+Z and removes the insert. The grid then matches the
    // snapshot taken before any edit.
    Pick(Form1->Undo1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Form4->Edit1->Text(), "0");
    // With no entries the history shows a count of "0" and its grid keeps 2 rows.
    EXPECT_EQ(Form4->StringGrid1->RowCount(), 2);
    EXPECT_FALSE(Form3->Visible());
    // An empty history: nothing happens.
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Snapshot(), before);
}

// Typing "x" over B and pressing Ctrl+D in the open editor first closes the editor. The typed "x"
// is what gets deleted and recorded, so undo brings back "x", not "B".
TEST_F(EditingTest, DeleteWhileACellIsBeingEditedTakesTheTypedText)
{
    Put({"A", "B", "C"});
    TypeIntoCell(2, "x");
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    // The key goes to the cell editor widget, not to the grid.
    PressKey(CellEditor(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(Form1->StringGrid1->Editing());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(2, "x", "D")}));
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "x", "C"}));
}

TEST_F(EditingTest, RowCountFollowsTheLineCountPastTwentyRows)
{
    // Each step names its menu item by a member pointer, so one table can mix Insert1, Delete1 and
    // Undo1.
    struct Step {
        TMenuItem* TForm1::*item;
        int lineCount;
        int rowCount;
    };
    // Loads `lines` numbered lines, puts the cursor on row `cursor`, then picks each step's item
    // and checks the line count and row count after it.
    const auto run = [this](int lines, int cursor, const std::vector<Step>& steps) {
        Put(NumberedLines(lines));
        ClickCell(1, cursor);
        for (const Step& step : steps) {
            Pick(Form1->*step.item);
            EXPECT_EQ(Form1->FLineCount, step.lineCount);
            EXPECT_EQ(Form1->StringGrid1->RowCount(), step.rowCount);
        }
    };
    // Twenty lines plus the inserted one gives 21 lines and 22 rows, one more than the minimum of
    // 21.
    run(20, 20, {{&TForm1::Insert1, 21, 22}});
    EXPECT_EQ(Cell(1, 21), "line 20"); // the cursor's line moved down
    EXPECT_EQ(Cell(1, 20), "");
    EXPECT_EQ(Cell(0, 21), FormatLineNo(21).str());
    // The row count follows max(21, lines + 1) both ways. For example 22 lines → 21 → 20 after two
    // deletes gives 22 then 21 rows, and two undos go back to 22 and 23.
    run(22, 1,
        {{&TForm1::Delete1, 21, 22}, {&TForm1::Delete1, 20, 21}, {&TForm1::Undo1, 21, 22}, {&TForm1::Undo1, 22, 23}});
    EXPECT_EQ(Lines(), NumberedLines(22));
    // With only 3 lines, every step stays at the minimum of 21 rows.
    run(3, 2, {{&TForm1::Delete1, 2, 21}, {&TForm1::Insert1, 3, 21}, {&TForm1::Undo1, 2, 21}});
}

TEST_F(EditingTest, UndoingAnInsertAndADeleteRestoresTheGrid)
{
    Put(NumberedLines(30));
    const auto before = Snapshot();
    ClickCell(1, 5);
    Pick(Form1->Insert1);
    ClickCell(1, 10);
    Pick(Form1->Delete1);
    EXPECT_EQ(Cell(1, 5), "");
    EXPECT_EQ(Cell(1, 10), "line 10");
    // Two undos reverse the two edits, newest first, and restore the whole grid.
    Pick(Form1->Undo1);
    Pick(Form1->Undo1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(EditingTest, DeletingTheOnlyLineLeavesNoData)
{
    Put({"only"});
    ClickCell(1, 1);
    CtrlKey(Qt::Key_D);
    // Deleting the last remaining line leaves a line count of 0 and clears its row.
    EXPECT_EQ(Form1->FLineCount, 0);
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(1, 1), "");
    // BitBtn1 is disabled while there are no lines and enabled again once the line comes back.
    EXPECT_FALSE(Form1->BitBtn1->Enabled());
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(1, "only", "D")}));
    // With no data rows, insert and delete do nothing; undo brings the line back.
    CtrlKey(Qt::Key_I);
    CtrlKey(Qt::Key_D);
    EXPECT_EQ(Form1->FLineCount, 0);
    // Undo still works with zero lines and brings back the deleted text.
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"only"}));
    EXPECT_TRUE(Form1->BitBtn1->Enabled());
}

TEST_F(EditingTest, ProgressBarEndsWhereTheRowsMovedLeaveIt)
{
    struct Case {
        int lines, row;
        TMenuItem* TForm1::*item;
        int position;
        const char* caption;
    };
    // step = (lines - row) div 100, at least 1; the bar ends at the rows moved over step, rounded up.
    const Case cases[] = {
        {251, 1, &TForm1::Insert1, 126, "行挿入中です！"}, {251, 1, &TForm1::Delete1, 126, "行削除中です！"},
        {50, 1, &TForm1::Insert1, 50, "行挿入中です！"},   {60, 11, &TForm1::Delete1, 50, "行削除中です！"},
        {120, 20, &TForm1::Insert1, 101, "行挿入中です！"}, {3, 3, &TForm1::Delete1, 1, "行削除中です！"},
    };
    for (const Case& c : cases) {
        // Each case's failures are labelled with its line count and row.
        SCOPED_TRACE(std::to_string(c.lines) + " lines, row " + std::to_string(c.row));
        Put(NumberedLines(c.lines));
        Form1->StringGrid1->SetSelection(TGridRect{1, c.row, 1, c.row});
        // The bar starts at 7, so the checked position shows it was reset before counting, not
        // added to. For example, 251 lines at row 1 gives step 250 div 100 = 2 and 251 rows moved,
        // and 251 / 2 rounded up is 126.
        Form3->ProgressBar1->SetPosition(7);
        Pick(Form1->*c.item);
        EXPECT_EQ(Form3->ProgressBar1->Position(), c.position);
        EXPECT_EQ(Form3->Caption(), c.caption);
        // The progress window is hidden again once the move ends.
        EXPECT_FALSE(Form3->Visible());
    }
    // Undoing a delete moves the rows down again from a bar set to 0: 251 - 1 + 1 rows over step 2.
    Put(NumberedLines(252));
    ClickCell(1, 1);
    Pick(Form1->Delete1);
    Pick(Form1->Undo1);
    EXPECT_EQ(Form3->ProgressBar1->Position(), 126);
    // Undoing a delete runs an insert, so the insert caption shows.
    EXPECT_EQ(Form3->Caption(), "行挿入中です！");
    // Undoing an insert: 252 rows less the one inserted, moved up from row 1.
    Pick(Form1->Insert1);
    Form3->ProgressBar1->SetPosition(0);
    Pick(Form1->Undo1);
    // 253 lines with undo at row 1 gives step 252 div 100 = 2 and 253 rows moved, and 253 / 2
    // rounded up is 127.
    EXPECT_EQ(Form3->ProgressBar1->Position(), 127);
    EXPECT_EQ(Form3->Caption(), "行削除中です！");
    EXPECT_EQ(Lines(), NumberedLines(252));
}

TEST_F(EditingTest, HeaderRowLeftByAFailedJumpIsNotEdited)
{
    Put({"  0", "SECTION", "  2", "HEADER", "  0", "ENDSEC"});
    Click(Form1->BitBtn6); // no CLASSES: the header row is left current
    // Row 0 is the grid's header row.
    ASSERT_EQ(Form1->StringGrid1->Row(), 0);
    const auto before = Snapshot();
    // Insert, delete and both other delete commands on the header row change neither the grid nor
    // its header text, and add no history.
    CtrlKey(Qt::Key_I);
    CtrlKey(Qt::Key_D);
    Pick(Form1->Delete2);
    Pick(Form1->Delete3);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Cell(1, 0), "  dxf Data");
    EXPECT_TRUE(History().empty());
}

TEST_F(EditingTest, FillerRowsTakeNoTyping)
{
    const std::vector<std::string> none;
    // Nothing loaded: every row is a filler row.
    EXPECT_EQ(WaysThatOpenAnEditor(1), none);
    EXPECT_EQ(Cell(1, 1), "");
    // Below the lines, also once an insert or a delete moved the last one; the row shifts after it find the
    // filler rows blank.
    for (TMenuItem* TForm1::*item : {&TForm1::Delete1, &TForm1::Insert1}) {
        Put({"A", "B", "C"});
        ClickCell(1, 1);
        Pick(Form1->*item);
        // The first filler row is FLineCount + 1: 3 after the delete, 5 after the insert. Row 20
        // is the last one of the minimum grid.
        for (const int filler : {Form1->FLineCount + 1, 20})
            EXPECT_EQ(WaysThatOpenAnEditor(filler), none) << filler;
        ClickCell(1, 1);
        // After a delete, an insert at row 1 followed by a delete of that blank line leaves B and
        // C. After an insert, undo restores A, B and C.
        Pick(item == &TForm1::Delete1 ? Form1->Insert1 : Form1->Undo1);
        if (item == &TForm1::Delete1) {
            Pick(Form1->Delete1);
            EXPECT_EQ(Lines(), (std::vector<std::string>{"B", "C"}));
        } else {
            EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
        }
        // Every filler row must still be blank after the shifts.
        for (int r = Form1->FLineCount + 1; r <= 20; ++r)
            EXPECT_EQ(Cell(1, r), "") << r;
    }
}

TEST_F(EditingTest, RowsALoadHasNotWrittenYetTakeNoTyping)
{
    // The longer file is loaded first, so row 3 still shows its line while the second load runs.
    LoadWholeFile(Form1, WriteFile("long.dxf", "1\n2\n3\n4\n5\n6\n").string());
    std::vector<std::string> written, unwritten;
    bool tried = false;
    // The check runs once, inside the second load's message pumping, when exactly two of its rows
    // are written.
    OnPump([&](int) {
        // Rows 1 and 2 are the new file's; row 3 still shows the previous file's line.
        if (tried || Form1->FLoadedRows != 2)
            return;
        tried = true;
        written = WaysThatOpenAnEditor(2);
        unwritten = WaysThatOpenAnEditor(3);
    });
    Drop({WriteFile("short.dxf", "a\nb\nc\n").string()});
    ASSERT_TRUE(tried);
    EXPECT_EQ(written, (std::vector<std::string>{"key", "F2"}));
    EXPECT_EQ(unwritten, std::vector<std::string>{});
    // The "x" that WaysThatOpenAnEditor typed into written row 2 stays. Row 3 ends with the new
    // file's "c".
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "x", "c"}));
}

TEST_F(EditingTest, TextTypedBelowTheLinesCompletesNoSectionHeader)
{
    Put({"A", "  0", "SECTION"});
    // Rows 5 and 6 lie below the 3 lines, so typing there opens no editor and leaves nothing
    // behind.
    for (const auto& [row, text] : {std::pair{5, "  2"}, std::pair{6, "ENTITIES"}}) {
        ClickCell(1, row);
        QTest::keyClicks(Form1->StringGrid1->Widget(), text);
        EXPECT_FALSE(Form1->StringGrid1->Editing());
    }
    ClickCell(1, 1);
    Pick(Form1->Insert1); // "  0" and "SECTION" move to rows 3 and 4, just above the rows typed on
    ASSERT_EQ(Form1->FLineCount, 4);
    // The typed text never reached the grid, so SECTION at row 4 is followed by blank rows. No
    // section name shows when row 4 is clicked.
    EXPECT_EQ(Form1->FSectionRows[4], 0);
    ClickCell(1, 4);
    EXPECT_EQ(Form1->Label20->Caption(), "");
}

TEST_F(EditingTest, AnEntryWhoseRowIsNoNumberStaysAndChangesNothing)
{
    Put({"A", "B"});
    ClickCell(1, 2);
    Pick(Form1->Delete1);
    // Overwriting the history entry's row cell with "x" leaves an entry whose row is not a number.
    Form4->StringGrid1->SetCell(0, 1, "x");
    const auto before = Snapshot();
    // Undo then shows one message box, leaves the grid unchanged and keeps the entry, so the count
    // stays at "1".
    Pick(Form1->Undo1);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Form4->Edit1->Text(), "1");
}

TEST_F(EditingTest, EditsAndSavesAreRefusedWithABeepWhileALoadRuns)
{
    const auto path = WriteFile("a.dxf", "A\nB\nC\n");
    int refused = 0;
    // The hook acts once, on the first pump while the progress window is visible.
    OnPump([&](int) {
        // Once, at the first line of the load.
        if (!Form3->Visible() || refused > 0)
            return;
        // A data row is selected, so each command has a row it could act on.
        Form1->StringGrid1->SetSelection(TGridRect{1, 1, 1, 1});
        for (TMenuItem* item : {Form1->Insert1, Form1->Delete1, Form1->Undo1, Form1->Delete2, Form1->Delete3,
                                Form1->Save1, Form1->SaveAs1}) {
            Pick(item);
            ++refused;
        }
    });
    Drop({path.string()});
    // Each of the seven commands is refused with exactly one beep.
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(beeps.size(), 7u);
    // The load's lines come through untouched, and no history entry is added.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Form4->Edit1->Text(), "0");
}

TEST_F(EditingTest, InsertAndUndoOnAStructureRowLeaveSectionsAndTablesAsTheyWere)
{
    // The section starts, then the range that each section's and table's button selects.
    const auto structure = [this] {
        // Collects FSectionRows, then the top and bottom of the selection made by each of the five
        // buttons.
        std::vector<int> seen(Form1->FSectionRows.begin(), Form1->FSectionRows.end());
        for (TBitBtn* button : {Form1->BitBtn5, Form1->BitBtn7, Form1->BitBtn13, Form1->BitBtn14, Form1->BitBtn15}) {
            Click(button);
            const TGridRect s = Form1->StringGrid1->Selection();
            seen.insert(seen.end(), {s.Top, s.Bottom});
        }
        return seen;
    };
    for (const std::string word : {"SECTION", "ENDSEC", "TABLE", "ENDTAB"}) {
        SCOPED_TRACE(word);
        LoadWholeFile(Form1, DataPath("sections.dxf"));
        const std::vector<int> before = structure();
        int row = 1;
        // Finds the first row holding the word, stopping at FLineCount. The assert below checks
        // that it was found.
        while (row < Form1->FLineCount && Cell(1, row) != word)
            ++row;
        ASSERT_EQ(Cell(1, row), word);
        // Scrolls the row to the top so that its cell is on screen for the click.
        Form1->StringGrid1->SetTopRow(row);
        ClickCell(1, row);
        Pick(Form1->Insert1);
        // The insert shifts the rows that follow, so the structure must differ; undo must restore
        // it exactly.
        EXPECT_NE(structure(), before);
        Pick(Form1->Undo1);
        EXPECT_EQ(structure(), before);
    }
}
