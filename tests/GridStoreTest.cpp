#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/GridStore.h"

namespace {

// Texts of every storage kind: empty, inline, packed and one longer than a packed text may be.
std::string TextFor(int row)
{
    switch (row % 4) {
    case 0: return "";
    case 1: return "r" + std::to_string(row);
    case 2: return "packed text of row " + std::to_string(row);
    default: return std::string(70'000, static_cast<char>('a' + row % 26)) + std::to_string(row);
    }
}

bool IsWord(std::string_view text) { return text == "WORD"; }

std::vector<std::string> Column(const GridStore& store, int col, int rows)
{
    std::vector<std::string> texts;
    for (int r = 0; r < rows; ++r)
        texts.emplace_back(store.Cell(col, r));
    return texts;
}

std::vector<int> WordRows(const std::vector<std::string>& texts)
{
    std::vector<int> rows;
    for (int r = 1; r < static_cast<int>(texts.size()); ++r)
        if (texts[static_cast<std::size_t>(r)] == "WORD")
            rows.push_back(r);
    return rows;
}

} // namespace

TEST(GridStoreTest, RowShiftsMoveEveryKindOfTextAndTheKeptRowsAsAPlainListWould)
{
    constexpr int kRows = 40;
    const struct {
        const char* what;
        bool insert;
        int row, last;
    } cases[] = {
        {"insert at the first row", true, 1, 30},     {"insert in the middle", true, 10, 20},
        {"insert past the written rows", true, 5, 60}, {"insert with last before row", true, 12, 8},
        {"remove at the first row", false, 1, 30},    {"remove in the middle", false, 10, 20},
        {"remove past the written rows", false, 5, 60}, {"remove with last before row", false, 12, 8},
        {"insert inside a run", true, 9, 34},          {"remove up to inside a run", false, 3, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GridStore store(3, kRows);
        store.IndexCells(1, IsWord);
        std::vector<std::vector<std::string>> expected(3, std::vector<std::string>(80));
        const auto put = [&expected](int col, int row, const std::string& text) {
            expected[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)] = text;
        };
        for (int r = 0; r <= 32; ++r)
            for (int col = 0; col < 3; ++col) {
                const std::string text = col == 1 && r % 5 == 3 ? "WORD" : TextFor(r + col);
                store.SetCell(col, r, text);
                put(col, r, text);
            }
        // Rows that read a repeated text or their numbers, over written rows and past them, and cells
        // written into them afterwards, an empty one among them.
        store.RepeatText(2, 5, 9, "repeated");
        store.RepeatText(1, 31, 36, "WORD");
        GridStore numbered(1, 1);
        numbered.SetNumberedRows(100);
        store.CopyCells(2, numbered, 0, 40, 45, 12);
        store.SetCell(2, 7, "written");
        store.SetCell(1, 34, "");
        store.SetCell(2, 14, "");
        for (int r = 5; r <= 9; ++r)
            put(2, r, r == 7 ? "written" : "repeated");
        for (int r = 31; r <= 36; ++r)
            put(1, r, r == 34 ? "" : "WORD");
        for (int r = 12; r <= 17; ++r)
            put(2, r, r == 14 ? "" : LineNumberText(28 + r));
        ASSERT_EQ(Column(store, 2, 18), std::vector<std::string>(expected[2].begin(), expected[2].begin() + 18));
        ASSERT_EQ(store.IndexedRows(), WordRows(expected[1]));
        for (std::size_t col = 1; col < 3; ++col) {
            auto& e = expected[col];
            const auto row = static_cast<std::size_t>(c.row), last = static_cast<std::size_t>(c.last);
            if (c.insert) {
                for (std::size_t a = last + 1; a > row; --a)
                    e[a] = e[a - 1];
                e[row] = "";
            } else {
                for (std::size_t a = row; a <= last; ++a)
                    e[a] = e[a + 1];
                e[last + 1] = "";
            }
        }
        c.insert ? store.InsertRow(c.row, c.last) : store.RemoveRow(c.row, c.last);
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(Column(store, col, 80), expected[static_cast<std::size_t>(col)]) << "column " << col;
        EXPECT_EQ(store.IndexedRows(), WordRows(expected[1]));

        // Shrinking drops rows and kept rows alike; growing again shows them empty.
        store.SetRowCount(15);
        store.SetRowCount(80);
        expected[1].resize(15);
        expected[1].resize(80);
        EXPECT_EQ(Column(store, 1, 80), expected[1]);
        EXPECT_EQ(store.IndexedRows(), WordRows(expected[1]));
    }
}

TEST(GridStoreTest, CellsCopiedOrMovedReadAsTheirSourceDid)
{
    // The line grid's rows 1..12, every kind of text among them, numbered, and a repeated run.
    GridStore lines(2, 2), history(3, 2);
    lines.IndexCells(1, IsWord);
    for (int r = 1; r <= 12; ++r)
        lines.SetCell(1, r, r % 5 == 3 ? "WORD" : TextFor(r));
    lines.SetNumberedRows(12);
    lines.RepeatText(1, 10, 11, "WORD");
    const std::vector<std::string> before = Column(lines, 1, 14);
    const std::vector<int> words = lines.IndexedRows();
    history.SetCell(1, 5, "replaced");
    history.SetCell(2, 13, "past the copy");

    history.CopyCells(0, lines, 0, 2, 11, 3);
    history.CopyCells(1, lines, 1, 2, 11, 3, true);
    for (int r = 3; r <= 12; ++r) {
        EXPECT_EQ(history.Cell(0, r), LineNumberText(r - 1)) << r;
        EXPECT_EQ(history.Cell(1, r), before[static_cast<std::size_t>(r - 1)]) << r;
    }
    ASSERT_NE(history.RunAt(0, 7), nullptr);
    EXPECT_EQ(history.RunAt(0, 7)->number + 7 - history.RunAt(0, 7)->first, 6);
    EXPECT_EQ(history.Cell(2, 13), "past the copy");
    // The moved rows are left empty and no longer kept; the numbers stay.
    std::vector<std::string> emptied = before;
    std::fill(emptied.begin() + 2, emptied.begin() + 12, "");
    EXPECT_EQ(Column(lines, 1, 14), emptied);
    EXPECT_EQ(lines.IndexedRows(), std::vector<int>{});
    EXPECT_EQ(lines.Cell(0, 5), LineNumberText(5));

    lines.CopyCells(1, history, 1, 3, 12, 2, true);
    EXPECT_EQ(Column(lines, 1, 14), before);
    EXPECT_EQ(lines.IndexedRows(), words);
    EXPECT_EQ(Column(history, 1, 14), std::vector<std::string>(14));

    // A repeated text given as a view of the run it replaces.
    lines.RepeatText(1, 9, 12, lines.Cell(1, 10));
    std::vector<std::string> repeated = before;
    std::fill(repeated.begin() + 9, repeated.begin() + 13, "WORD");
    EXPECT_EQ(Column(lines, 1, 14), repeated);
    EXPECT_EQ(lines.IndexedRows(), (std::vector<int>{3, 8, 9, 10, 11, 12}));
}

TEST(GridStoreTest, NumberedRowsReadTheirNumberUnlessWrittenSince)
{
    GridStore store(2, 10);
    store.SetCell(0, 0, "  LineNo");
    store.SetNumberedRows(6);
    store.SetCell(0, 2, "");
    store.SetCell(0, 3, "typed");
    store.SetCell(0, 8, "past");
    store.InsertRow(1, 5);
    EXPECT_EQ(Column(store, 0, 10), (std::vector<std::string>{"  LineNo", "       1", "", "typed", "       4",
                                                               "       5", "       6", "", "past", ""}));
    // Numbering again replaces what was written in the rows it covers and clears the rows it gave up.
    store.SetNumberedRows(3);
    EXPECT_EQ(Column(store, 0, 10), (std::vector<std::string>{"  LineNo", "       1", "       2", "       3", "",
                                                               "", "", "", "past", ""}));
    // Numbers stay apart while several are looked at together.
    store.SetNumberedRows(9);
    EXPECT_EQ(store.Cell(0, 1), "       1");
    const std::string_view first = store.Cell(0, 7);
    const std::string_view second = store.Cell(0, 9);
    EXPECT_EQ(first, "       7");
    EXPECT_EQ(second, "       9");
    EXPECT_EQ(LineNumberText(123456789), "123456789");
    store.SetRowCount(4);
    store.SetRowCount(10);
    EXPECT_EQ(store.Cell(0, 3), "       3");
    EXPECT_EQ(store.Cell(0, 4), "");
}

TEST(GridStoreTest, ShortTextsComeBackByteForByteAtEveryLength)
{
    // Distinct bytes, high ones among them, so that a byte put in the wrong place shows.
    const std::string bytes = "\x81\x02" "Ab\xFF\x7F\xE3\x83";
    GridStore store(2, 2);
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        const std::string text = bytes.substr(bytes.size() - n);
        store.SetCell(1, static_cast<int>(n) + 1, text);
        EXPECT_EQ(store.Cell(1, static_cast<int>(n) + 1), text) << n;
    }
}

TEST(GridStoreTest, RewritingEveryRowGivesItsBlocksBack)
{
    // About 24 MB of packed texts, then the same rows written again with short texts.
    constexpr int kRows = 600'000;
    GridStore store(2, 2);
    for (int r = 1; r <= kRows; ++r)
        store.SetCell(1, r, "a longer line of the first file " + std::to_string(r));
    const std::size_t full = store.CapacityBytes();
    for (int r = 1; r <= kRows; ++r)
        store.SetCell(1, r, "short");
    EXPECT_EQ(store.Cell(1, kRows), "short");
    EXPECT_LT(store.CapacityBytes(), full / 2);
    store.SetCell(1, 7, "a longer text written after the blocks went back");
    EXPECT_EQ(store.Cell(1, 7), "a longer text written after the blocks went back");
    EXPECT_EQ(store.Cell(1, 8), "short");
}

TEST(GridStoreTest, CellWrittenFromAViewOfTheStoreGetsTheText)
{
    // Packed texts filling more than a block, then each row written again from a view of itself, so
    // that a block loses its last text while that text is being written.
    constexpr int kRows = 120'000;
    GridStore store(2, 2);
    store.IndexCells(1, IsWord);
    const auto text = [](int r) { return "*a packed text of row " + std::to_string(r); };
    for (int r = 1; r <= kRows; ++r)
        store.SetCell(1, r, text(r));
    store.SetCell(1, kRows + 1, "x" + std::string(70'000, 'h'));
    store.SetCell(1, kRows + 2, "*WORD");
    for (int r = 1; r <= kRows + 2; ++r)
        store.SetCell(1, r, store.Cell(1, r).substr(1));
    for (int r = 1; r <= kRows; r += 997)
        ASSERT_EQ(store.Cell(1, r), text(r).substr(1)) << r;
    EXPECT_EQ(store.Cell(1, kRows + 1), std::string(70'000, 'h'));
    EXPECT_EQ(store.IndexedRows(), std::vector<int>{kRows + 2});

    // A row far below: the column grows, and may move, before the text is in place.
    store.SetCell(1, 5'000'000, store.Cell(1, kRows + 2));
    EXPECT_EQ(store.Cell(1, 5'000'000), "WORD");
}

TEST(GridStoreTest, OneTextWrittenOverManyRowsIsHeldOnceAndEachRowStaysItsOwn)
{
    constexpr int kRows = 400'000;
    const std::string mark = "DELETE LINE **********";
    GridStore store(2, 2);
    store.SetCell(1, kRows, "x");
    const std::size_t before = store.CapacityBytes();
    for (int r = 1; r <= kRows; ++r)
        store.SetCell(1, r, mark);
    // 400,000 copies would fill more than two of the store's 4 MB blocks.
    EXPECT_LE(store.CapacityBytes(), before + (4u << 20) + 4096);
    // Rows that shared the copy change alone.
    store.SetCell(1, 2, "another text of some length");
    for (int r = 3; r <= kRows; r += 2)
        store.SetCell(1, r, "");
    EXPECT_EQ(store.Cell(1, 1), mark);
    EXPECT_EQ(store.Cell(1, 2), "another text of some length");
    EXPECT_EQ(store.Cell(1, 3), "");
    EXPECT_EQ(store.Cell(1, kRows), mark);
}

TEST(GridStoreTest, TextTooLongToPackCopiedWithoutMoveIsTheCopysOwn)
{
    const std::string text(70'000, 'q');
    const std::string other(70'000, 'z');
    GridStore store(3, 2);
    store.SetCell(1, 1, text);
    store.CopyCells(2, store, 1, 1, 1, 1);
    // The source dropped, then texts of the same size written, which may take up its bytes.
    store.SetCell(1, 1, "");
    for (int r = 2; r <= 4; ++r)
        store.SetCell(1, r, other);
    EXPECT_EQ(store.Cell(2, 1), text);

    // A copy into another store outlives the store it came from.
    GridStore copy(2, 2);
    {
        GridStore source(2, 2);
        source.SetCell(1, 1, text);
        copy.CopyCells(1, source, 1, 1, 1, 1);
    }
    GridStore later(2, 2);
    later.SetCell(1, 1, other);
    EXPECT_EQ(copy.Cell(1, 1), text);
}
