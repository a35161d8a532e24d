#pragma once
// Rows of one column that read one text, or each a line number, without a slot of their own: the numbers
// of millions of rows, a mark or a code over a range set in one step.
#include <climits>
#include <string>
#include <vector>

struct CellRun {
    int first = 0, last = 0;
    // Numbered: row r reads as LineNumberText(number + r - first); otherwise as `text`.
    bool numbered = false;
    long long number = 0;
    std::string text;
};

class CellRuns {
public:
    bool Empty() const { return runs_.empty(); }
    // The last row in a run, 0 for none.
    int LastRow() const { return runs_.empty() ? 0 : runs_.back().last; }
    const CellRun* Find(int row) const;
    // Rows first..last are in no run any more.
    void Cut(int first, int last = INT_MAX);
    // For rows that are in no run.
    void Add(CellRun run);
    // The runs over rows first..last, each cut to them.
    std::vector<CellRun> Within(int first, int last) const;
    // Row shifts as CellColumn makes them.
    void Insert(int row, int last);
    void Remove(int row, int last);

private:
    // The place of the first run that ends at or after `row`.
    std::size_t Locate(int row) const;
    // No run goes on from row - 1 into row.
    void SplitAt(int row);
    // Runs that lie within first..last move by `by` rows.
    void Shift(int first, int last, int by);

    std::vector<CellRun> runs_; // in row order, none overlapping
    mutable std::size_t place_ = 0;
};
