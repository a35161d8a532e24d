#pragma once
// The cells and the selection rules of a string grid, without any widget: compact for millions of rows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CellColumn.h"
#include "platform/CellRuns.h"

struct TGridCoord {
    int X = 0; // column
    int Y = 0; // row
};

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class GridStore {
public:
    GridStore(int colCount, int rowCount);
    GridStore(const GridStore&) = delete;
    GridStore& operator=(const GridStore&) = delete;

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedCols() const { return 1; }
    int FixedRows() const { return 1; }
    void SetColCount(int count);
    // Shrinking drops the cells of the rows given up; growing shows cells written there before.
    void SetRowCount(int count);

    // Reads outside the store give "". A view stays valid until the next change of the store; the number
    // of a numbered row is made on reading and stays valid for 15 more such reads.
    std::string_view Cell(int col, int row) const;
    // Cells may be written past the row count; they are kept. Inline: a load writes every line through it.
    void SetCell(int col, int row, std::string_view text)
    {
        if (col < 0 || col >= colCount_ || row < 0)
            return;
        // Matched and written first: the text may be a view of the cell it replaces.
        const bool indexed = col == indexCol_ && row >= 1;
        const bool match = indexed && match_(text);
        columns_[static_cast<std::size_t>(col)].Set(row, text);
        if (CellRuns& runs = runs_[static_cast<std::size_t>(col)]; !runs.Empty())
            runs.Cut(row, row);
        // A load writes down the rows past every kept one: only a match there needs keeping.
        if (!indexed)
            return;
        if (indexed_.empty() || row > indexed_.back()) {
            if (match)
                indexed_.push_back(row);
            return;
        }
        IndexSet(row, match);
    }

    // Drops every cell of the rows from `row` (at least 1) on, also past the row count; the row count stays.
    void DropCellsFrom(int row);

    // Row shifts of the columns from 1 on; column 0 stays with its row.
    // Rows row..last move one place down (into row+1..last+1); row `row` is left empty.
    void InsertRow(int row, int last);
    // Rows row+1..last+1 move one place up (into row..last); row last+1 is left empty.
    void RemoveRow(int row, int last);
    // Column 0 of rows 1..count reads as the row's own number (LineNumberText); rows past it, as written.
    void SetNumberedRows(int count);
    // Rows first..last of `col` read `text`, held once for all of them, each until it is written.
    void RepeatText(int col, int first, int last, std::string_view text);
    // Rows at.. of `col` read as rows first..last of column `fromCol` of `from` (another column) read:
    // written texts are copied, numbered and repeated rows stay so. With `move` those rows are left empty.
    void CopyCells(int col, GridStore& from, int fromCol, int first, int last, int at, bool move = false);
    // The numbered or repeated run that `row` of `col` reads from, or none when the row is written or empty.
    const CellRun* RunAt(int col, int row) const;

    TGridCoord Anchor() const { return anchor_; }
    TGridCoord Current() const { return current_; }
    int Row() const { return current_.Y; }
    int Col() const { return current_.X; }
    TGridRect Selection() const;
    void Select(TGridCoord anchor, TGridCoord current);

    int TopRow() const { return topRow_; }
    // Kept within the rows that can stand at the top with a full page below.
    void SetTopRow(int row);
    int VisibleRowCount() const { return visibleRows_; }
    void SetVisibleRowCount(int rows);
    // Moves the top row the least so that `row` is visible.
    void ScrollIntoView(int row);

    // Keeps the rows of column `col` (from 1 on) whose text `match` accepts (never the empty one), in order, through every
    // change of the cells, so that a few marker rows can be found among millions without a pass.
    using CellMatch = bool (*)(std::string_view);
    void IndexCells(int col, CellMatch match);
    CellMatch IndexMatch() const { return match_; }
    const std::vector<int>& IndexedRows() const { return indexed_; }

    // Bytes of cell storage, for the benchmarks.
    std::size_t CapacityBytes() const;

private:
    std::string_view NumberText(long long number) const;
    // For a row at or before the last one kept.
    void IndexSet(int row, bool match);
    // The kept rows among first..last found again from their cells.
    void Reindex(int first, int last);

    int colCount_;
    int rowCount_;
    std::unique_ptr<TextArena> arena_ = std::make_unique<TextArena>();
    std::vector<CellColumn> columns_;
    // Beside each column: rows that read a text or a number without being written.
    std::vector<CellRuns> runs_;
    // A few number texts in turn, so that some views of column 0 stay valid together.
    mutable std::array<std::array<char, 24>, 16> numbers_{};
    mutable unsigned nextNumber_ = 0;
    int indexCol_ = -1;
    CellMatch match_ = nullptr;
    std::vector<int> indexed_;
    std::size_t indexPlace_ = 0;
    TGridCoord anchor_{1, 1};
    TGridCoord current_{1, 1};
    int topRow_ = 1;
    int visibleRows_ = 20;
};

// A line number as the line grid shows it: right-aligned in 8 characters.
std::string LineNumberText(long long n);
