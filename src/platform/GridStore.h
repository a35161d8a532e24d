#pragma once
// The cells and the selection rules of a string grid, without any widget: compact for millions of rows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TGridCoord {
    int X = 0; // column
    int Y = 0; // row
};

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One cell's text in 16 bytes: short texts inline, longer ones in one exact heap block.
class CellText {
public:
    CellText() { inline_[kTag] = 0; }
    ~CellText() { Release(); }
    CellText(const CellText&) = delete;
    CellText& operator=(const CellText&) = delete;

    std::string_view View() const
    {
        if (IsHeap())
            return {heap_.ptr, heap_.len};
        return {inline_, static_cast<std::size_t>(static_cast<unsigned char>(inline_[kTag]))};
    }
    void Assign(std::string_view text);
    void Clear()
    {
        Release();
        inline_[kTag] = 0;
    }

private:
    static constexpr int kTag = 15;
    static constexpr unsigned char kHeapTag = 0xFF;
    bool IsHeap() const { return static_cast<unsigned char>(inline_[kTag]) == kHeapTag; }
    void Release();

    union {
        char inline_[16];
        struct {
            char* ptr;
            std::uint32_t len;
            std::uint32_t pad;
        } heap_;
    };
};
static_assert(sizeof(CellText) == 16);

class GridStore {
public:
    GridStore(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedCols() const { return 1; }
    int FixedRows() const { return 1; }
    void SetColCount(int count);
    // Shrinking drops the cells of the rows given up; growing shows cells written there before.
    void SetRowCount(int count);

    // Reads outside the store give "".
    std::string_view Cell(int col, int row) const;
    // Cells may be written past the row count; they are kept.
    void SetCell(int col, int row, std::string_view text);

    // Row shifts of the columns from 1 on; column 0 stays with its row.
    // Rows row..last move one place down (into row+1..last+1); row `row` is left empty.
    void InsertRow(int row, int last);
    // Rows row+1..last+1 move one place up (into row..last); row last+1 is left empty.
    void RemoveRow(int row, int last);
    // Column 0 of rows 1..count reads as the row's own number (LineNumberText); rows past it, as written.
    void SetNumberedRows(int count);
    int NumberedRows() const { return numberedRows_; }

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

    // Bytes of cell storage, for the benchmarks.
    std::size_t CapacityBytes() const;

private:
    static constexpr int kChunkRows = 4096;
    CellText* Slot(int col, int row) const;

    int colCount_;
    int rowCount_;
    std::vector<std::unique_ptr<CellText[]>> chunks_;
    TGridCoord anchor_{1, 1};
    TGridCoord current_{1, 1};
    int topRow_ = 1;
    int visibleRows_ = 20;
    int numberedRows_ = 0;
};

// A line number as the line grid shows it: right-aligned in 8 characters.
std::string LineNumberText(long long n);
