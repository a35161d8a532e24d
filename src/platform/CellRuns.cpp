/*
 * Keeps one column's runs sorted by row, none overlapping. Find, Cut, Within, SplitAt and Shift
 * start from Locate, a binary search that caches the last place it found. Insert and Remove build
 * a one-row shift from Cut, then SplitAt, then Shift, so the moved runs never meet a neighbour.
 */
#include "platform/CellRuns.h"

#include <algorithm>

namespace {

// `run` without its rows before `row`.
void StartAt(CellRun& run, int row)
{
    // A run over 10..20 with number 100, started at 13, keeps row 13 reading 103.
    run.number += row - run.first;
    run.first = row;
}

// The part of `run` from row `row` on.
CellRun TailFrom(const CellRun& run, int row)
{
    CellRun tail = run;
    StartAt(tail, row);
    return tail;
}

} // namespace

std::size_t CellRuns::Locate(int row) const
{
    // Passes go down the rows: the place found last is tried first.
    const std::size_t n = runs_.size();
    // The cached place holds if its run ends at or after row and the one before ends earlier;
    // otherwise a binary search resets it.
    if (place_ < n && runs_[place_].last >= row && (place_ == 0 || runs_[place_ - 1].last < row))
        return place_;
    place_ = static_cast<std::size_t>(
        std::partition_point(runs_.begin(), runs_.end(), [row](const CellRun& run) { return run.last < row; }) -
        runs_.begin());
    return place_;
}

const CellRun* CellRuns::Find(int row) const
{
    const std::size_t i = Locate(row);
    return i < runs_.size() && runs_[i].first <= row ? &runs_[i] : nullptr;
}

void CellRuns::Cut(int first, int last)
{
    if (first > last)
        return;
    std::size_t i = Locate(first);
    if (i == runs_.size() || runs_[i].first > last)
        return;
    // When one run reaches past both ends, it becomes a head and a tail: 1..10 numbered from 1,
    // cut 4..6, gives 1..3 and 7..10 numbered from 7.
    if (runs_[i].first < first && runs_[i].last > last) {
        CellRun tail = TailFrom(runs_[i], last + 1);
        runs_[i].last = first - 1;
        runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
        return;
    }
    if (runs_[i].first < first)
        runs_[i++].last = first - 1;
    std::size_t end = i;
    while (end < runs_.size() && runs_[end].last <= last)
        ++end;
    // A load writes down the rows of a run: its first row goes, the text stays where it is.
    if (end < runs_.size() && runs_[end].first <= last)
        StartAt(runs_[end], last + 1);
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i), runs_.begin() + static_cast<std::ptrdiff_t>(end));
}

void CellRuns::Add(CellRun run)
{
    if (run.first > run.last)
        return;
    const auto at = std::partition_point(runs_.begin(), runs_.end(),
                                         [&run](const CellRun& other) { return other.last < run.first; });
    runs_.insert(at, std::move(run));
}

std::vector<CellRun> CellRuns::Within(int first, int last) const
{
    std::vector<CellRun> within;
    for (std::size_t i = Locate(first); i < runs_.size() && runs_[i].first <= last; ++i) {
        CellRun& run = within.emplace_back(TailFrom(runs_[i], std::max(runs_[i].first, first)));
        run.last = std::min(run.last, last);
    }
    return within;
}

void CellRuns::SplitAt(int row)
{
    const std::size_t i = Locate(row);
    if (i < runs_.size() && runs_[i].first < row) {
        CellRun tail = TailFrom(runs_[i], row);
        runs_[i].last = row - 1;
        runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
    }
}

void CellRuns::Shift(int first, int last, int by)
{
    for (std::size_t i = Locate(first); i < runs_.size() && runs_[i].last <= last; ++i) {
        runs_[i].first += by;
        runs_[i].last += by;
    }
}

void CellRuns::Insert(int row, int last)
{
    if (last < row) {
        Cut(row, row);
        return;
    }
    // Row last + 1 is cleared and any run crossing row is split, so every run meeting row..last
    // lies within it and moves down one without overlap, leaving row empty.
    Cut(last + 1, last + 1);
    SplitAt(row);
    Shift(row, last, 1);
}

void CellRuns::Remove(int row, int last)
{
    if (last < row) {
        Cut(last + 1, last + 1);
        return;
    }
    // Freeing row and splitting before last + 2 lets the runs in row + 1..last + 1 move up one,
    // which leaves row last + 1 empty.
    Cut(row, row);
    SplitAt(last + 2);
    Shift(row + 1, last + 1, -1);
}
