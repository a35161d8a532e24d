/*
 * Keeps the text of a grid's cells column by column, in CellColumns that share one arena. Each
 * column also has runs, which are stretches of rows showing one repeated text or consecutive line
 * numbers. Cell reads a written cell first and falls back to a run. One column other than column 0
 * can be indexed: indexed_ holds, in ascending order, the rows whose cell matches a predicate.
 * Every write, copy, insert, remove and truncation updates that list. The store also keeps the
 * selection corners, the top row and the number of visible rows, clamped to the grid.
 */
#include "platform/GridStore.h"

#include <algorithm>
#include <charconv>

namespace {

// Room for any line number text: twenty characters at most.
constexpr std::size_t kLineNumberBytes = 24;

// LineNumberText into `out`, which has kLineNumberBytes of room; returns its length.
std::size_t WriteLineNumber(long long n, char* out)
{
    char digits[kLineNumberBytes];
    // A long long's digits and sign fit in the local buffer.
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    // Padded with spaces to at least eight characters: 42 becomes six spaces and "42", while
    // 123456789 is left as its nine digits.
    const std::size_t pad = count < 8 ? 8 - count : 0;
    std::fill_n(out, pad, ' ');
    std::copy(digits, end, out + pad);
    return pad + count;
}

} // namespace

GridStore::GridStore(int colCount, int rowCount)
    : colCount_(colCount), rowCount_(rowCount), runs_(static_cast<std::size_t>(colCount))
{
    columns_.reserve(static_cast<std::size_t>(colCount));
    for (int c = 0; c < colCount; ++c)
        columns_.emplace_back(arena_.get());
}

std::string_view GridStore::NumberText(long long number) const
{
    // Buffers are used in turn, so a returned view stays valid until numbers_.size() more calls.
    auto& buffer = numbers_[nextNumber_++ % numbers_.size()];
    return {buffer.data(), WriteLineNumber(number, buffer.data())};
}

std::string_view GridStore::Cell(int col, int row) const
{
    // Columns outside the grid and negative rows read as empty.
    if (col < 0 || col >= colCount_ || row < 0)
        return {};
    // A written cell is never empty, and never one of a run's.
    const std::string_view text = columns_[static_cast<std::size_t>(col)].Get(row);
    if (!text.empty())
        return text;
    const CellRun* run = RunAt(col, row);
    if (!run)
        return {};
    // A numbered run gives each row its start number plus its offset: a run from row 1 numbered
    // from 1 gives row 5 the text "       5".
    return run->numbered ? NumberText(run->number + (row - run->first)) : std::string_view(run->text);
}

const CellRun* GridStore::RunAt(int col, int row) const
{
    if (col < 0 || col >= colCount_)
        return nullptr;
    const CellRuns& runs = runs_[static_cast<std::size_t>(col)];
    return runs.Empty() ? nullptr : runs.Find(row);
}

void GridStore::IndexSet(int row, bool match)
{
    // Writes mostly go down the rows: the place the last one had is tried first.
    std::size_t place = std::min(indexPlace_, indexed_.size() - 1);
    // The cached place is used when it is already the lower bound for `row`; otherwise a binary
    // search finds it.
    if (indexed_[place] < row || (place > 0 && indexed_[place - 1] >= row))
        place = static_cast<std::size_t>(std::lower_bound(indexed_.begin(), indexed_.end(), row) - indexed_.begin());
    indexPlace_ = place;
    const auto at = indexed_.begin() + static_cast<std::ptrdiff_t>(place);
    // `held` means the row is already listed; a match adds it and a failed match removes it.
    const bool held = *at == row;
    if (match && !held)
        indexed_.insert(at, row);
    else if (!match && held)
        indexed_.erase(at);
}

void GridStore::IndexCells(int col, CellMatch match)
{
    // Column 0 and columns outside the grid cannot be indexed, and either one, like a null match,
    // turns the index off.
    indexCol_ = match && col >= 1 && col < colCount_ ? col : -1;
    match_ = indexCol_ < 0 ? nullptr : match;
    indexed_.clear();
    if (indexCol_ < 0)
        return;
    const auto c = static_cast<std::size_t>(col);
    // Scans rows 1 to the last row that has a written cell or a run.
    Reindex(1, std::max(columns_[c].Size() - 1, runs_[c].LastRow()));
}

void GridStore::Reindex(int first, int last)
{
    const auto from = std::lower_bound(indexed_.begin(), indexed_.end(), first);
    // Listed rows in first..last are replaced by the rescan; found is ascending, so indexed_ stays
    // sorted.
    const auto to = std::upper_bound(from, indexed_.end(), last);
    std::vector<int> found;
    const CellColumn& column = columns_[static_cast<std::size_t>(indexCol_)];
    for (int r = first; r <= last; ++r) {
        const CellRun* run = nullptr;
        if (const std::string_view text = column.Get(r); !text.empty()) {
            if (match_(text))
                found.push_back(r);
        } else if ((run = RunAt(indexCol_, r)) && !run->numbered) {
            // A repeated text is matched once for all its rows.
            const int end = std::min(run->last, last);
            if (match_(run->text))
                for (int k = r; k <= end; ++k)
                    found.push_back(k);
            // Jumps to the run's last row in range, and the loop's ++r moves past it.
            r = end;
        } else if (run && match_(Cell(indexCol_, r))) {
            found.push_back(r);
        }
    }
    indexed_.insert(indexed_.erase(from, to), found.begin(), found.end());
}

void GridStore::RepeatText(int col, int first, int last, std::string_view text)
{
    first = std::max(first, 0);
    if (col < 0 || col >= colCount_ || first > last)
        return;
    const auto c = static_cast<std::size_t>(col);
    // Taken first: the text may be a view of the cells it replaces.
    CellRun run{first, last, false, 0, std::string(text)};
    // Written cells and overlapping runs are cleared so the new run is the only thing rows
    // first..last read from.
    columns_[c].ClearRange(first, last);
    runs_[c].Cut(first, last);
    // An empty text adds no run; the cleared rows read as "" anyway.
    if (!run.text.empty())
        runs_[c].Add(std::move(run));
    if (col == indexCol_)
        Reindex(std::max(first, 1), last);
}

void GridStore::CopyCells(int col, GridStore& from, int fromCol, int first, int last, int at, bool move)
{
    first = std::max(first, 0);
    if (col < 0 || col >= colCount_ || fromCol < 0 || fromCol >= from.colCount_ || first > last || at < 0)
        return;
    const auto c = static_cast<std::size_t>(col), fromC = static_cast<std::size_t>(fromCol);
    const int count = last - first + 1;
    // The source's runs are taken before any cut, since a move cuts them.
    std::vector<CellRun> runs = from.runs_[fromC].Within(first, last);
    columns_[c].CopyRange(from.columns_[fromC], first, count, at, move);
    if (move) {
        from.runs_[fromC].Cut(first, last);
        // Empty cells are never kept.
        if (fromCol == from.indexCol_)
            from.indexed_.erase(std::lower_bound(from.indexed_.begin(), from.indexed_.end(), first),
                                std::upper_bound(from.indexed_.begin(), from.indexed_.end(), last));
    }
    // Target runs in the range go, and each copied run moves by at - first: copying rows 10 to 12
    // to row 20 turns a run over rows 11 to 12 into one over rows 21 to 22.
    runs_[c].Cut(at, at + count - 1);
    for (CellRun& run : runs) {
        run.first += at - first;
        run.last += at - first;
        runs_[c].Add(std::move(run));
    }
    if (col == indexCol_)
        Reindex(std::max(at, 1), at + count - 1);
}

void GridStore::InsertRow(int row, int last)
{
    // Column 0, the numbered column, is left alone.
    for (std::size_t c = 1; c < columns_.size(); ++c) {
        columns_[c].Insert(row, last);
        runs_[c].Insert(row, last);
    }
    if (indexCol_ < 0)
        return;
    // Rows row..last move down one and the old row last+1 is overwritten, so it leaves the index
    // first: InsertRow(3, 5) turns {3, 6, 7} into {4, 7}.
    std::erase(indexed_, last + 1 >= row ? last + 1 : row);
    for (int& r : indexed_)
        if (r >= row && r <= last)
            ++r;
}

void GridStore::RemoveRow(int row, int last)
{
    for (std::size_t c = 1; c < columns_.size(); ++c) {
        columns_[c].Remove(row, last);
        runs_[c].Remove(row, last);
    }
    if (indexCol_ < 0)
        return;
    // Row `row` goes and rows up to last+1 move up one: RemoveRow(3, 5) turns {3, 4, 6, 7} into
    // {3, 5, 7}.
    std::erase(indexed_, last >= row ? row : last + 1);
    for (int& r : indexed_)
        if (r > row && r <= last + 1)
            --r;
}

void GridStore::SetNumberedRows(int count)
{
    count = std::max(count, 0);
    // Rows numbered now read their number, rows no longer numbered read "".
    columns_[0].ClearRange(1, count);
    // Every run from row 1 on is replaced by one numbered run over rows 1..count, starting at 1.
    runs_[0].Cut(1);
    runs_[0].Add({1, count, true, 1, {}});
}

std::string LineNumberText(long long n)
{
    char text[kLineNumberBytes];
    return std::string(text, WriteLineNumber(n, text));
}

void GridStore::SetColCount(int count)
{
    if (count == colCount_)
        return;
    // Columns are dropped from the end, and their runs with them.
    if (count < colCount_)
        columns_.erase(columns_.begin() + count, columns_.end());
    for (int c = colCount_; c < count; ++c)
        columns_.emplace_back(arena_.get());
    runs_.resize(static_cast<std::size_t>(count));
    colCount_ = count;
    // An index on a dropped column is turned off.
    if (indexCol_ >= count)
        IndexCells(-1, nullptr);
    current_.X = std::min(current_.X, count - 1);
    anchor_.X = std::min(anchor_.X, count - 1);
}

void GridStore::DropCellsFrom(int row)
{
    // Row 0 is always kept.
    row = std::max(row, 1);
    for (CellColumn& column : columns_)
        column.Truncate(row);
    for (CellRuns& runs : runs_)
        runs.Cut(row);
    indexed_.erase(std::lower_bound(indexed_.begin(), indexed_.end(), row), indexed_.end());
}

void GridStore::SetRowCount(int count)
{
    count = std::max(count, 1);
    // Drop the cells of the rows given up, including any written past the old count.
    if (count < rowCount_)
        DropCellsFrom(count);
    rowCount_ = count;
    current_.Y = std::min(current_.Y, count - 1);
    anchor_.Y = std::min(anchor_.Y, count - 1);
    // The top row is clamped again to the new count.
    SetTopRow(topRow_);
}

TGridRect GridStore::Selection() const
{
    // The rectangle spans from the smaller to the larger of the two corners on each axis,
    // whichever corner is the anchor.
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
    // The top row stays between the fixed rows and the row where the last page is full: 100 rows,
    // 20 visible and 1 fixed row allow top rows 1 to 80.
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
    // Fixed rows are always in view, so asking for one changes nothing.
    if (row < FixedRows())
        return;
    if (row < topRow_)
        SetTopRow(row);
    else if (row >= topRow_ + visibleRows_)
        SetTopRow(row - visibleRows_ + 1);
}

std::size_t GridStore::CapacityBytes() const
{
    // The arena's capacity plus each column's own capacity.
    std::size_t bytes = arena_->CapacityBytes();
    for (const CellColumn& column : columns_)
        bytes += column.CapacityBytes();
    return bytes;
}
