// Delete marks on a mouse selection and on a range the program selected, and their undo.
#include <QLineEdit>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stop_token>
#include <thread>

#include "EditingSupport.h"

namespace {

// Ends the test process with a failure when its scope runs longer than `limit`: an undo that never
// ends fails its own test instead of stalling the run.
class Deadline {
public:
    explicit Deadline(std::chrono::seconds limit)
        : watcher_([this, limit](std::stop_token stop) {
              std::unique_lock lock(mutex_);
              wake_.wait_for(lock, stop, limit, [] { return false; });
              if (stop.stop_requested())
                  return;
              std::fprintf(stderr, "still running after %lld s\n", static_cast<long long>(limit.count()));
              std::_Exit(EXIT_FAILURE);
          })
    {
    }

private:
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread watcher_;
};

const std::string kMark = "DELETE LINE **********";

std::vector<std::string> Drawing()
{
    std::vector<std::string> lines = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0",
                                      "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"};
    for (int i = 0; i < 3; ++i)
        lines.insert(lines.end(), {"  0", "LINE", "  8", "0"});
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
    return lines;
}

} // namespace

class MarksTest : public EditingTest {
protected:
    // Click on row `from` and shift-click on row `to`, both in column 1.
    void SelectWithMouse(int from, int to)
    {
        ClickCell(1, from);
        QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          Form1->StringGrid1->CellRect(1, to).center());
    }

    // The two-click range: a double-click on row `from`, then a click on row `to`.
    void SelectRange(int from, int to)
    {
        DoubleClickCell(1, from);
        ClickCell(1, to);
    }

    // The history window as the user sees it: its count box, its row count and the cells of rows 0..rows.
    static std::vector<std::string> HistoryWindow(int rows)
    {
        TStringGrid* grid = Form4->StringGrid1;
        std::vector<std::string> seen = {Form4->Edit1->Text().str(), std::to_string(grid->RowCount())};
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < 3; ++c)
                seen.push_back(grid->Cells(c, r).str());
        return seen;
    }

    // Types `text` over the history window's cell, as the user does, and ends the edit with Return.
    void TypeIntoHistory(int col, int row, const std::string& text)
    {
        TStringGrid* grid = Form4->StringGrid1;
        QTest::mouseClick(grid->Viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
        QTest::keyClicks(grid->Widget(), QString::fromStdString(text.substr(0, 1)));
        ASSERT_TRUE(grid->Editing());
        QLineEdit* editor = grid->Viewport()->findChildren<QLineEdit*>().last();
        QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
        PressKey(editor, Qt::Key_Return);
    }
};

TEST_F(MarksTest, BulkMarkAndItsUndoLeaveTheGridAndTheHistoryAsTheyWere)
{
    Put(NumberedLines(30));
    ClickCell(1, 3);
    Pick(Form1->Insert1);
    SelectWithMouse(10, 11);
    Pick(Form1->Delete2);
    Pick(Form1->K2);
    const auto lines = Snapshot();
    const auto history = HistoryWindow(20);

    // The range holds rows marked already: the mark is their old text.
    SelectRange(8, 14);
    Pick(Form1->Delete3);
    std::vector<HistoryRow> expected = {Entry(3, "", "I"), Entry(10, "line 9", "E"), Entry(11, "line 10", "E")};
    for (int r = 8; r <= 14; ++r)
        expected.push_back(Entry(r, r == 10 || r == 11 ? kMark : "line " + std::to_string(r - 1),
                                 r == 8 ? "Es" : r == 14 ? "Ee" : "Em"));
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(Form4->StringGrid1->RowCount(), 11);
    for (int r = 8; r <= 14; ++r)
        EXPECT_EQ(Cell(1, r), kMark);

    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Snapshot(), lines);
    EXPECT_EQ(HistoryWindow(20), history);

    // The next load empties the history and shows none of the marks.
    Pick(Form1->Delete3);
    Drop({WriteFile("next.dxf", "A\nB\n").string()});
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Cell(1, 8), "");
    std::vector<std::string> emptied = {"0", "2", "  LineNo", "  dxf Data", ""};
    emptied.resize(emptied.size() + 60);
    EXPECT_EQ(HistoryWindow(20), emptied);
}

TEST_F(MarksTest, BulkMarkOfASectionIsOneUndo)
{
    const auto lines = Drawing();
    Put(lines);
    ClickCell(1, 15);
    Pick(Form1->Delete2); // an older mark of row 15 alone
    Click(Form1->BitBtn5); // HEADER: rows 1 to 10 in column 0
    Pick(Form1->Delete3);
    std::vector<HistoryRow> expected = {Entry(15, lines[14], "E")};
    for (int r = 1; r <= 10; ++r)
        expected.push_back(Entry(r, lines[static_cast<std::size_t>(r - 1)], r == 1 ? "Es" : r == 10 ? "Ee" : "Em"));
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(Form4->StringGrid1->RowCount(), 12);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(Cell(1, r), kMark);
    EXPECT_EQ(Cell(1, 11), "  0");
    EXPECT_EQ(Form1->FLineCount, static_cast<int>(lines.size()));

    Pick(Form1->Undo1);
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(15, lines[14], "E")}));
    EXPECT_EQ(Cell(1, 15), kMark); // the older mark stays
    EXPECT_EQ(Cell(1, 1), "  0");
    Pick(Form1->Undo1);
    EXPECT_EQ(Lines(), lines);
}

TEST_F(MarksTest, UndoTakesWhatTheUserTypedIntoTheHistory)
{
    Put(NumberedLines(30));
    SelectRange(5, 9);
    Pick(Form1->Delete3);
    Pick(Form1->K2);
    TypeIntoHistory(2, 3, "Es"); // row 7's entry now begins a mark of its own
    TypeIntoHistory(1, 2, "typed"); // row 6's old text
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(5, "line 5", "Es"), Entry(6, "typed", "Em"),
                                                  Entry(7, "line 7", "Es"), Entry(8, "line 8", "Em"),
                                                  Entry(9, "line 9", "Ee")}));

    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Form4->Edit1->Text(), "2");
    EXPECT_EQ(Lines()[6], "line 7");
    EXPECT_EQ(Lines()[8], "line 9");
    EXPECT_EQ(Cell(1, 6), kMark);
    CtrlKey(Qt::Key_Z);
    EXPECT_EQ(Form4->Edit1->Text(), "0");
    EXPECT_EQ(Cell(1, 5), "line 5");
    EXPECT_EQ(Cell(1, 6), "typed");
}

TEST_F(MarksTest, UndoSendsAnEntryWhoseRowNumberWasChangedToThatRowAlone)
{
    const struct {
        const char* what;
        const char* typed; // over the number of line 8's entry, amid the entries of the mark of rows 5..11
        int row;           // the data row left holding line 8's text, 0 for none
    } cases[] = {
        {"a row outside the mark", "20", 20},
        {"a row of the mark taken back before that entry", "10", 10},
        {"a row of the mark taken back after that entry", "6", 0},
        {"past the last data row", "31", 0},
        {"the header row", "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(NumberedLines(30));
        ClickCell(1, 3);
        Pick(Form1->Delete2); // an older entry, where the undo stops
        SelectRange(5, 11);
        Pick(Form1->Delete3);
        // Column 0 is fixed: no cell editor opens on it, so the number is written as an edit leaves it.
        Form4->StringGrid1->SetCell(0, 5, c.typed);
        ASSERT_EQ(History()[4], HistoryRow(c.typed, "line 8", "Em"));
        {
            const Deadline deadline(std::chrono::seconds(20));
            CtrlKey(Qt::Key_Z);
        }
        std::vector<std::string> lines = NumberedLines(30);
        lines[2] = lines[7] = kMark;
        if (c.row > 0)
            lines[static_cast<std::size_t>(c.row - 1)] = "line 8";
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(Cell(1, 0), "  dxf Data");
        EXPECT_EQ(Cell(1, 31), "");
        EXPECT_EQ(History(), std::vector<HistoryRow>{Entry(3, "line 3", "E")});
    }
}

TEST_F(MarksTest, BulkMarkAndItsUndoGiveTheRoomOfTheMovedTextsBack)
{
    // Lines filling about eight of a text pool's blocks, each line its own text; the block of the header
    // row's texts and the one being filled stay held.
    std::vector<std::string> lines;
    for (int r = 1; r <= 8000; ++r)
        lines.push_back(std::to_string(r) + std::string(4000, 'x'));
    Put(lines);
    const GridStore& held = Form1->StringGrid1->Store();
    const GridStore& history = Form4->StringGrid1->Store();
    const std::size_t loaded = held.CapacityBytes();
    DoubleClickCell(1, 1); // the two-click range, ended on the last row by Ctrl+End
    CtrlKey(Qt::Key_End);
    ASSERT_EQ(Form1->StringGrid1->Selection().Bottom, 8000);
    Pick(Form1->Delete3);
    EXPECT_LT(held.CapacityBytes(), loaded / 2);
    const std::size_t marked = history.CapacityBytes();
    EXPECT_GT(marked, loaded / 2);

    CtrlKey(Qt::Key_Z);
    EXPECT_LT(history.CapacityBytes(), marked / 2);
    EXPECT_EQ(Lines(), lines);
}

TEST_F(MarksTest, RowsInsertedAndDeletedAmongMarkedOnesAllComeBack)
{
    Put(NumberedLines(30));
    const auto before = Snapshot();
    SelectRange(5, 12);
    Pick(Form1->Delete3);
    ClickCell(1, 8);
    Pick(Form1->Delete1); // a marked row: the marked rows below move up
    ClickCell(1, 6);
    Pick(Form1->Insert1); // an empty line among them
    std::vector<std::string> lines = NumberedLines(30);
    lines.erase(lines.begin() + 7);
    std::fill(lines.begin() + 4, lines.begin() + 11, kMark);
    lines.insert(lines.begin() + 5, "");
    EXPECT_EQ(Lines(), lines);

    for (int undo = 0; undo < 3; ++undo)
        Pick(Form1->Undo1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Form4->Edit1->Text(), "0");
}

TEST_F(MarksTest, UndoOfAMarkPassesOverRowsNoLongerThere)
{
    Put(NumberedLines(12));
    SelectRange(9, 12);
    Pick(Form1->Delete3);
    ClickCell(1, 1);
    Pick(Form1->Delete1);
    // The user takes the delete off the count: undo reaches the mark with 11 lines left.
    Pick(Form1->K2);
    QWidget* count = Form4->Edit1->Widget();
    QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(count, "4");
    ASSERT_EQ(Form4->Edit1->Text(), "4");
    Pick(Form1->Undo1);
    std::vector<std::string> lines = NumberedLines(11);
    lines.erase(lines.begin());
    lines.insert(lines.begin() + 7, kMark);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(Cell(1, 12), "");
    EXPECT_EQ(Form4->Edit1->Text(), "0");
}

TEST_F(MarksTest, BulkMarkOfTheFoundEntityIsOneUndo)
{
    std::vector<std::string> lines = {"  0", "SECTION", "  2", "ENTITIES"};
    for (const char* x : {"0.0", "5.0"})
        lines.insert(lines.end(), {"  0", "LINE", "  8", "0", " 10", x, " 20", "0.0", " 11", "9.0", " 21", "9.0"});
    lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    Drop({WriteFile("marks.dxf", text).string()});
    Form1->Edit2->SetText("");
    QTest::keyClicks(Form1->Edit2->Widget(), "LINE");
    Click(Form1->BitBtn1); // TOP: the first LINE, rows 5 to 16
    Click(Form1->BitBtn3); // Next: the second, rows 17 to 28
    QTest::mouseDClick(Form1->Edit2->Widget(), Qt::LeftButton);
    Pick(Form1->Delete3);
    std::vector<HistoryRow> expected;
    for (int r = 17; r <= 28; ++r)
        expected.push_back(Entry(r, lines[static_cast<std::size_t>(r - 1)], r == 17 ? "Es" : r == 28 ? "Ee" : "Em"));
    EXPECT_EQ(History(), expected);
    EXPECT_EQ(Cell(1, 16), "9.0");
    for (int r = 17; r <= 28; ++r)
        EXPECT_EQ(Cell(1, r), kMark);
    EXPECT_EQ(Cell(1, 29), "  0");

    Pick(Form1->Undo1);
    EXPECT_EQ(History(), std::vector<HistoryRow>{});
    EXPECT_EQ(Lines(), lines);
}

TEST_F(MarksTest, OneRowBulkMarkTakesBackThatRowAlone)
{
    Put(NumberedLines(30));
    DoubleClickCell(1, 5); // the two-click range: rows 5 to 5 in column 0
    ClickCell(1, 5);
    Pick(Form1->Delete3);
    DoubleClickCell(1, 7);
    ClickCell(1, 7);
    Pick(Form1->Delete3);
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(5, "line 5", "Es"), Entry(7, "line 7", "Es")}));
    Pick(Form1->Undo1);
    EXPECT_EQ(Cell(1, 7), "line 7");
    EXPECT_EQ(Cell(1, 5), kMark);
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(5, "line 5", "Es")}));
}

TEST_F(MarksTest, MouseMarksAreUndoneOneRowAtATimeNewestFirst)
{
    Put(NumberedLines(30));
    SelectWithMouse(10, 12);
    Pick(Form1->Delete2);
    EXPECT_EQ(History(), (std::vector<HistoryRow>{Entry(10, "line 10", "E"), Entry(11, "line 11", "E"),
                                                  Entry(12, "line 12", "E")}));
    EXPECT_EQ(Lines()[9], kMark);
    EXPECT_EQ(Lines()[11], kMark);
    for (const int restored : {12, 11, 10}) {
        CtrlKey(Qt::Key_Z);
        EXPECT_EQ(Cell(1, restored), "line " + std::to_string(restored));
        EXPECT_EQ(HistoryCount(Form1), restored - 10);
    }
    EXPECT_EQ(Lines(), NumberedLines(30));
}

TEST_F(MarksTest, EachCommandTakesOnlyItsKindOfSelectionAndOnlyDataRows)
{
    struct Case {
        const char* what;
        bool mouse; // a mouse selection in column 1, else a range in column 0
        int from, to;
        TMenuItem* TForm1::*item;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"bulk mark of a mouse selection", true, 1, 2, &TForm1::Delete3, {}},
        {"mouse mark of a range", false, 1, 2, &TForm1::Delete2, {}},
        {"mouse selection reaching filler rows", true, 2, 6, &TForm1::Delete2, {2, 3}},
        {"filler rows alone", true, 4, 6, &TForm1::Delete2, {}},
        {"range from the header row", false, 0, 1, &TForm1::Delete3, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put({"A", "B", "C"});
        if (c.mouse)
            SelectWithMouse(c.from, c.to);
        else
            Form1->StringGrid1->SetSelection({0, c.from, 0, c.to});
        Pick(Form1->*c.item);
        std::vector<int> marked;
        for (int r = 0; r <= 20; ++r)
            if (Cell(1, r) == kMark)
                marked.push_back(r);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(HistoryCount(Form1), static_cast<int>(c.marked.size()));
        EXPECT_EQ(Cell(1, 0), "  dxf Data");
    }
}
