#include "platform/GridStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void CellText::Release()
{
    if (IsHeap())
        std::free(heap_.ptr);
}

void CellText::Assign(std::string_view text)
{
    Release();
    if (text.size() < kTag) {
        std::memcpy(inline_, text.data(), text.size());
        inline_[kTag] = static_cast<char>(text.size());
        return;
    }
    heap_.ptr = static_cast<char*>(std::malloc(text.size()));
    std::memcpy(heap_.ptr, text.data(), text.size());
    heap_.len = static_cast<std::uint32_t>(text.size());
    inline_[kTag] = static_cast<char>(kHeapTag);
}

GridStore::GridStore(int colCount, int rowCount) : colCount_(colCount), rowCount_(rowCount) {}

CellText* GridStore::Slot(int col, int row) const
{
    const auto chunk = static_cast<std::size_t>(row / kChunkRows);
    if (chunk >= chunks_.size() || !chunks_[chunk])
        return nullptr;
    return &chunks_[chunk][static_cast<std::size_t>((row % kChunkRows) * colCount_ + col)];
}

std::string_view GridStore::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0)
        return {};
    const CellText* slot = Slot(col, row);
    return slot ? slot->View() : std::string_view();
}

void GridStore::SetCell(int col, int row, std::string_view text)
{
    if (col < 0 || col >= colCount_ || row < 0)
        return;
    const auto chunk = static_cast<std::size_t>(row / kChunkRows);
    if (chunk >= chunks_.size())
        chunks_.resize(chunk + 1);
    if (!chunks_[chunk]) {
        if (text.empty())
            return;
        chunks_[chunk] = std::make_unique<CellText[]>(static_cast<std::size_t>(kChunkRows * colCount_));
    }
    chunks_[chunk][static_cast<std::size_t>((row % kChunkRows) * colCount_ + col)].Assign(text);
}

void GridStore::InsertRow(int row, int last)
{
    for (int a = last + 1; a > row; --a)
        for (int c = 1; c < colCount_; ++c)
            SetCell(c, a, Cell(c, a - 1));
    for (int c = 1; c < colCount_; ++c)
        SetCell(c, row, {});
}

void GridStore::RemoveRow(int row, int last)
{
    for (int a = row; a <= last; ++a)
        for (int c = 1; c < colCount_; ++c)
            SetCell(c, a, Cell(c, a + 1));
    for (int c = 1; c < colCount_; ++c)
        SetCell(c, last + 1, {});
}

void GridStore::SetNumberedRows(int count)
{
    for (int r = 1; r <= count; ++r)
        SetCell(0, r, LineNumberText(r));
    for (int r = count + 1; r <= numberedRows_; ++r)
        SetCell(0, r, {});
    numberedRows_ = std::max(count, 0);
}

std::string LineNumberText(long long n)
{
    std::string text = std::to_string(n);
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), ' ');
    return text;
}

void GridStore::SetColCount(int count)
{
    if (count == colCount_)
        return;
    GridStore moved(count, rowCount_);
    const int cols = std::min(count, colCount_);
    const int rows = static_cast<int>(chunks_.size()) * kChunkRows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (const auto text = Cell(c, r); !text.empty())
                moved.SetCell(c, r, text);
    colCount_ = count;
    chunks_ = std::move(moved.chunks_);
    current_.X = std::min(current_.X, count - 1);
    anchor_.X = std::min(anchor_.X, count - 1);
}

void GridStore::SetRowCount(int count)
{
    count = std::max(count, 1);
    if (count < rowCount_) {
        // Drop the cells of the rows given up, including any written past the old count.
        const auto firstChunk = static_cast<std::size_t>((count + kChunkRows - 1) / kChunkRows);
        for (int r = count; r < std::min(static_cast<int>(firstChunk) * kChunkRows, static_cast<int>(chunks_.size()) * kChunkRows); ++r)
            for (int c = 0; c < colCount_; ++c)
                if (CellText* slot = Slot(c, r))
                    slot->Clear();
        if (firstChunk < chunks_.size())
            chunks_.resize(firstChunk);
    }
    rowCount_ = count;
    current_.Y = std::min(current_.Y, count - 1);
    anchor_.Y = std::min(anchor_.Y, count - 1);
    SetTopRow(topRow_);
}

TGridRect GridStore::Selection() const
{
    return {std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
            std::max(anchor_.Y, current_.Y)};
}

void GridStore::Select(TGridCoord anchor, TGridCoord current)
{
    const auto clampCoord = [this](TGridCoord c) {
        return TGridCoord{std::clamp(c.X, 0, colCount_ - 1), std::clamp(c.Y, 0, rowCount_ - 1)};
    };
    anchor_ = clampCoord(anchor);
    current_ = clampCoord(current);
}

void GridStore::SetTopRow(int row)
{
    const int last = std::max(FixedRows(), rowCount_ - visibleRows_);
    topRow_ = std::clamp(row, FixedRows(), last);
}

void GridStore::SetVisibleRowCount(int rows)
{
    visibleRows_ = std::max(rows, 1);
    SetTopRow(topRow_);
}

void GridStore::ScrollIntoView(int row)
{
    if (row < FixedRows())
        return;
    if (row < topRow_)
        SetTopRow(row);
    else if (row >= topRow_ + visibleRows_)
        SetTopRow(row - visibleRows_ + 1);
}

std::size_t GridStore::CapacityBytes() const
{
    std::size_t bytes = chunks_.capacity() * sizeof(chunks_[0]);
    for (const auto& chunk : chunks_)
        if (chunk)
            bytes += static_cast<std::size_t>(kChunkRows * colCount_) * sizeof(CellText);
    return bytes;
}
