/*
 * Checks the history window, Form4, which the main form's K2 item opens: its empty state, its
 * placement centred over the main window, the count and row rules of appending, popping the newest
 * entry, a count that is no integer, and column sizing by dragging. The fixture writes entries by
 * reading HistoryCount, writing each with WriteHistoryEntry and then passing the new total to
 * FinishHistoryAppend; Edit1 holds the count and the grid has a header row above the entries.
 */
#include <QWidget>
#include <cstdlib>

#include "FormsFixture.h"

class HistoryTest : public FormsTest {
protected:
    TStringGrid* Grid() const { return Form4->StringGrid1; }

    std::vector<std::string> Row(int r) const
    {
        return {Grid()->Cells(0, r).str(), Grid()->Cells(1, r).str(), Grid()->Cells(2, r).str()};
    }

    // Appends one entry per code, as an editing command does: the count read first.
    void Append(const std::vector<std::string>& codes, bool setRowCount)
    {
        const int n = HistoryCount(Form1);
        for (std::size_t j = 0; j < codes.size(); ++j) {
            const int row = 10 + n + static_cast<int>(j);
            WriteHistoryEntry(n + static_cast<int>(j) + 1, FormatLineNo(row).view(),
                              (AnsiString("text ") + AnsiString(row)).view(), codes[j]);
        }
        FinishHistoryAppend(Form1, n + static_cast<int>(codes.size()), setRowCount);
    }
};

// With no entries the window opens with count 0 and two rows, the header and one empty row, and
// the grid is 360 pixels wide.
TEST_F(HistoryTest, EmptyHistoryShowsHeaderAndOneEmptyRow)
{
    Pick(Form1->K2);
    EXPECT_TRUE(Form4->Visible());
    EXPECT_EQ(Form4->Caption(), "挿入／削除 履歴");
    EXPECT_EQ(Form4->Edit1->Text(), "0");
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"  LineNo", "  dxf Data", ""}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Grid()->Width(), 360);
}

TEST_F(HistoryTest, WindowIsCentredOverTheMainWindowEachTime)
{
    const auto expectCentred = [] {
        const int left = Form4->Left() - Form1->Left();
        const int right = (Form1->Left() + Form1->Width()) - (Form4->Left() + Form4->Width());
        const int top = Form4->Top() - Form1->Top();
        const int bottom = (Form1->Top() + Form1->Height()) - (Form4->Top() + Form4->Height());
        // Halves round toward zero: the odd pixel of a difference falls on the right and at the bottom.
        EXPECT_EQ(left, (left + right) / 2);
        EXPECT_EQ(top, (top + bottom) / 2);
        EXPECT_LE(std::abs(left - right), 1);
        EXPECT_LE(std::abs(top - bottom), 1);
    };
    Pick(Form1->K2);
    expectCentred();

    // The window is moved away first, so opening it again must centre it anew rather than keep its
    // last place.
    Form4->SetLeft(3);
    Form4->SetTop(5);
    Pick(Form1->K2);
    expectCentred();

    // A history window larger than the main window, odd differences both ways.
    QWidget* window = Form4->Window();
    // The history window is made 109 pixels wider and 33 taller than the main window; centring
    // puts it half of each difference to the left and above: -109 / 2 = -54 and -33 / 2 = -16.
    window->setFixedSize(window->width() + (Form1->Width() - Form4->Width()) + 109,
                         window->height() + (Form1->Height() - Form4->Height()) + 33);
    ASSERT_EQ(Form1->Width() - Form4->Width(), -109);
    Pick(Form1->K2);
    EXPECT_EQ(Form4->Left() - Form1->Left(), -54);
    EXPECT_EQ(Form4->Top() - Form1->Top(), -16);
    expectCentred();
}

TEST_F(HistoryTest, WindowAppearsWhereItIsCentred)
{
    // Where the window stands at the moment it becomes visible.
    struct ShowSpy : QObject {
        std::vector<QPoint> shownAt;
        bool eventFilter(QObject* target, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                shownAt.push_back(static_cast<QWidget*>(target)->pos());
            // Returning false lets the Show event through unchanged.
            return false;
        }
    } spy;
    Form4->Window()->installEventFilter(&spy);
    Form4->SetLeft(3);
    Form4->SetTop(5);
    Pick(Form1->K2);
    Form4->Window()->removeEventFilter(&spy);
    ASSERT_TRUE(Form4->Visible());
    EXPECT_EQ(spy.shownAt, std::vector<QPoint>{QPoint(Form4->Left(), Form4->Top())});
    EXPECT_NE(spy.shownAt.front(), QPoint(3, 5));
}

// Without setRowCount the first entry fills the empty row, so two rows stay, and each later append
// adds one row, even after a typed count of 5 (2 rows to 3); with it the grid gets a header plus
// one row per entry, so a count of 7 gives 8 rows.
TEST_F(HistoryTest, AppendingFollowsTheCountAndRowRules)
{
    struct Step {
        std::vector<std::string> codes;
        bool setRowCount;
        int count, rowCount;
    };
    struct Case {
        const char* what;
        int start; // the count before the first step, with two grid rows
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"three single edits", 0, {{{"I"}, false, 1, 2}, {{"D"}, false, 2, 3}, {{"I"}, false, 3, 4}}},
        {"a one-row mark first", 0, {{{"Es"}, true, 1, 2}}},
        {"a bulk mark after two edits", 0,
         {{{"I"}, false, 1, 2}, {{"D"}, false, 2, 3}, {{"Es", "Em", "Em", "Em", "Ee"}, true, 7, 8}}},
        {"marks, then a single edit grows by one", 0, {{{"E", "E"}, true, 2, 3}, {{"D"}, false, 3, 4}}},
        {"a count the user typed: one row more, or all entries", 5,
         {{{"I"}, false, 6, 3}, {{"E", "E"}, true, 8, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (HistoryCount(Form1) > 0)
            PopHistory(Form1, 1);
        Form4->Edit1->SetText(AnsiString(c.start));
        int row = c.start;
        for (const Step& step : c.steps) {
            Append(step.codes, step.setRowCount);
            EXPECT_EQ(Form4->Edit1->Text(), AnsiString(step.count));
            EXPECT_EQ(Grid()->RowCount(), step.rowCount);
            for (const std::string& code : step.codes) {
                ++row;
                const int line = 10 + row - 1;
                EXPECT_EQ(Row(row), (std::vector<std::string>{FormatLineNo(line).str(), "text " + std::to_string(line), code}));
            }
        }
    }
}

// Popping the newest of three entries removes the last row; popping the other two returns to the
// empty state of count 0, a header and one blank row.
TEST_F(HistoryTest, PopDropsTheNewestEntry)
{
    Append({"I", "D", "E"}, true);
    ASSERT_EQ(Grid()->RowCount(), 4);
    PopHistory(Form1, 1);
    EXPECT_EQ(Form4->Edit1->Text(), "2");
    EXPECT_EQ(Grid()->RowCount(), 3);
    EXPECT_EQ(Row(3), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Row(2)[2], "D");

    PopHistory(Form1, 1);
    PopHistory(Form1, 1);
    EXPECT_EQ(Form4->Edit1->Text(), "0");
    EXPECT_EQ(Grid()->RowCount(), 2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Row(0)[0], "  LineNo");
}

// A count of '1x' makes PopHistory raise EConvertError quoting that text, and the entry and the
// box are left as they were.
TEST_F(HistoryTest, CountThatIsNoIntegerRaisesBeforeAnythingChanges)
{
    Append({"I"}, false);
    Form4->Edit1->SetText("1x");
    try {
        PopHistory(Form1, 1);
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1x' は整数ではありません");
    }
    EXPECT_EQ(Row(1)[2], "I");
    EXPECT_EQ(Form4->Edit1->Text(), "1x");
}

// Dragging the right border of column 1's header 100 pixels left sizes that column to 156 in the
// history grid, while a 30-pixel drag on the main grid leaves its column 0 at 64.
TEST_F(FormsTest, HistoryColumnsAreSizedByDraggingTheirHeaderBorder)
{
    Pick(Form1->K2);
    TStringGrid* grid = Form4->StringGrid1;
    QWidget* viewport = grid->Viewport();
    const QRect header = grid->CellRect(1, 0);
    const QPoint border(header.right() + 1, header.center().y());
    QTest::mousePress(viewport, Qt::LeftButton, {}, border);
    QTest::mouseMove(viewport, border + QPoint(-100, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, border + QPoint(-100, 0));
    EXPECT_EQ(grid->ColWidths(1), 156);

    // The main grid's columns keep their widths.
    const QRect mainHeader = Form1->StringGrid1->CellRect(0, 0);
    const QPoint mainBorder(mainHeader.right() + 1, mainHeader.center().y());
    QTest::mousePress(Form1->StringGrid1->Viewport(), Qt::LeftButton, {}, mainBorder);
    QTest::mouseMove(Form1->StringGrid1->Viewport(), mainBorder + QPoint(30, 0));
    QTest::mouseRelease(Form1->StringGrid1->Viewport(), Qt::LeftButton, {}, mainBorder + QPoint(30, 0));
    EXPECT_EQ(Form1->StringGrid1->ColWidths(0), 64);
}
