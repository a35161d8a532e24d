#pragma once
// String grid: the cell store under a custom-painted view that draws only the visible rows.
#include <functional>
#include <vector>

#include "platform/Controls.h"
#include "platform/GridStore.h"
#include "platform/GridView.h"

class TStringGrid : public TControl {
public:
    TStringGrid(TParent* parent, int colCount, int rowCount);

    AnsiString Cells(int col, int row) const { return AnsiString(store_.Cell(col, row)); }
    // Allocation-free read, for passes over every row.
    std::string_view CellView(int col, int row) const { return store_.Cell(col, row); }
    // Inline: a load writes every line through it.
    void SetCell(int col, int row, std::string_view text)
    {
        view_->CloseEditor();
        store_.SetCell(col, row, text);
        Changed(row);
    }
    // Row shifts and row numbering, as GridStore has them.
    void InsertRow(int row, int last);
    void RemoveRow(int row, int last);
    void SetNumberedRows(int count);
    void DropCellsFrom(int row);
    // Many cells changed in one step through the store: the editor closes first, the view repaints once.
    template <typename Change>
    void ChangeCells(Change&& change)
    {
        view_->CloseEditor();
        change(store_);
        view_->RowsMoved();
    }

    int RowCount() const { return store_.RowCount(); }
    void SetRowCount(int count);
    int ColCount() const { return store_.ColCount(); }
    void SetColCount(int count);
    int FixedRows() const { return store_.FixedRows(); }
    int FixedCols() const { return store_.FixedCols(); }
    int ColWidths(int col) const;
    void SetColWidth(int col, int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);

    int Row() const { return store_.Row(); }
    int Col() const { return store_.Col(); }
    TGridRect Selection() const { return store_.Selection(); }
    // Anchor at (Left, Top), current cell at (Right, Bottom); no scrolling, no click.
    void SetSelection(const TGridRect& rect);
    int TopRow() const { return store_.TopRow(); }
    void SetTopRow(int row);
    // Scrolls sideways so that `col` is the first column shown after the fixed ones.
    void SetLeftCol(int col);
    int VisibleRowCount() const { return store_.VisibleRowCount(); }
    bool Editing() const;
    void SetEditing(bool allowed) { editingAllowed_ = allowed; }
    bool EditingAllowed() const { return editingAllowed_; }
    // The user may drag the column borders of the header row.
    void SetColSizing(bool allowed) { colSizing_ = allowed; }

    // Cell rectangle in the view's viewport coordinates (for drawing and for tests that click).
    QRect CellRect(int col, int row) const;
    QWidget* Viewport() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // Whether the user may type into the given row; unset, into every row below the fixed ones.
    std::function<bool(int row)> OnCanEditRow;

    GridStore& Store() { return store_; }
    const GridStore& Store() const { return store_; }
    void Changed(int row)
    {
        // Written once a line by a load: only the rows on show are worth a repaint.
        if (row == 0 || (row >= store_.TopRow() && row <= store_.TopRow() + store_.VisibleRowCount()))
            RowChangedInView(row);
    }
    void ReportClick() { Fire(OnClick); }
    void ReportDblClick() { Fire(OnDblClick); }

private:
    void RowChangedInView(int row);

    GridStore store_;
    GridView* view_;
    std::vector<int> colWidths_;
    int rowHeight_ = 18;
    bool editingAllowed_ = false;
    bool colSizing_ = false;
    friend class GridView;
};
