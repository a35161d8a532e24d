/*
 * Ties TStringGrid to a GridView that paints only the header row and the rows on show, both
 * working on one GridStore. Grid setters close any open editor, change the store, then call
 * RowsMoved so the view resizes its scroll bars and repaints; single-cell writes go through
 * Changed and the coalescing RowChanged instead. The view turns mouse and keys into selection
 * moves and OnClick or OnDblClick reports. It also hosts a QLineEdit that writes each change of
 * its text straight into the store, and puts the original text back on Escape. Column widths and
 * row height live in the grid; the vertical bar's value is TopRow less the fixed row.
 */
#include "platform/Grids.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QValidator>
#include <algorithm>
#include <limits>

#include "platform/GridView.h"
#include "platform/TextCodec.h"

namespace {

// One row is one line of the file: line ends that come into the editor (pasted, dropped, committed by an
// input method) are dropped, as a one-line box of a line-oriented editor has them.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;
    // Strips carriage returns and line feeds in place by copying each kept character down to the
    // next free slot, then moves the cursor left by the number stripped before it. Example:
    // "ab\ncd" with pos 5 becomes "abcd" with pos 4. The result is always Acceptable, so the
    // editor never refuses input, it only shortens it.
    State validate(QString& input, int& pos) const override
    {
        qsizetype kept = 0;
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c == u'\r' || c == u'\n') {
                if (i < pos)
                    --keptPos;
                continue;
            }
            if (kept != i)
                input[kept] = c;
            ++kept;
        }
        input.truncate(kept);
        pos = keptPos;
        return Acceptable;
    }
};

} // namespace

// The base class is built before store_ and colWidths_, so the view must not touch them in its
// constructor; scroll bars are sized only here, once both exist. Every column starts 64 pixels
// wide.
TStringGrid::TStringGrid(TParent* parent, int colCount, int rowCount)
    : TControl(parent, new GridView(this)), store_(colCount, rowCount),
      colWidths_(static_cast<std::size_t>(colCount), 64)
{
    view_ = static_cast<GridView*>(widget_);
    view_->UpdateScrollBars();
}

// The editor writes into the fixed editCol_/editRow_ on each keystroke, so it is closed before
// rows shift under it; the other row-changing calls below close it for the same reason.
void TStringGrid::InsertRow(int row, int last)
{
    view_->CloseEditor();
    store_.InsertRow(row, last);
    view_->RowsMoved();
}

void TStringGrid::RemoveRow(int row, int last)
{
    view_->CloseEditor();
    store_.RemoveRow(row, last);
    view_->RowsMoved();
}

void TStringGrid::SetNumberedRows(int count)
{
    view_->CloseEditor();
    store_.SetNumberedRows(count);
    view_->RowsMoved();
}

void TStringGrid::DropCellsFrom(int row)
{
    store_.DropCellsFrom(row);
    view_->RowsMoved();
}

void TStringGrid::RowChangedInView(int row) { view_->RowChanged(row); }

// An unchanged count returns early, leaving an open editor open and sparing a scroll-bar update.
void TStringGrid::SetRowCount(int count)
{
    if (count == store_.RowCount())
        return;
    view_->CloseEditor();
    store_.SetRowCount(count);
    view_->RowsMoved();
}

// New columns get the default 64-pixel width; shrinking cuts the widths to match.
void TStringGrid::SetColCount(int count)
{
    view_->CloseEditor();
    store_.SetColCount(count);
    colWidths_.resize(static_cast<std::size_t>(count), 64);
    view_->RowsMoved();
}

// Out-of-range columns measure 0, so sums over column ranges that run past ColCount add nothing
// for them.
int TStringGrid::ColWidths(int col) const
{
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void TStringGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    colWidths_[static_cast<std::size_t>(col)] = width;
    view_->RowsMoved();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    rowHeight_ = height;
    view_->RowsMoved();
}

// There is no MoveCurrent here, so the top row stays put and no click is reported.
void TStringGrid::SetSelection(const TGridRect& rect)
{
    view_->CloseEditor();
    store_.Select({rect.Left, rect.Top}, {rect.Right, rect.Bottom});
    view_->RowsMoved();
}

void TStringGrid::SetTopRow(int row)
{
    view_->CloseEditor();
    store_.SetTopRow(row);
    view_->RowsMoved();
}

// The scroll offset is the summed width of the scrolled columns before `col`; Qt clamps it to the
// bar's range. Example: with every column 64 wide, col 3 gives 64 + 64 = 128, so column 3 then
// starts just right of the fixed column.
void TStringGrid::SetLeftCol(int col)
{
    view_->CloseEditor();
    int x = 0;
    for (int c = store_.FixedCols(); c < col && c < ColCount(); ++c)
        x += ColWidths(c);
    view_->horizontalScrollBar()->setValue(x);
}

bool TStringGrid::Editing() const { return view_->Editing(); }

QRect TStringGrid::CellRect(int col, int row) const { return view_->CellRect(col, row); }

QWidget* TStringGrid::Viewport() const { return view_->viewport(); }

GridView::GridView(TStringGrid* grid) : grid_(grid)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
}

// Column 0 never scrolls; every later column starts after it, shifted left by the horizontal
// scroll value. Example: with 64-pixel columns and scroll 10, column 2 starts at 64 - 10 + 64 =
// 118. A scrolled column can get an x left of column 0's right edge, where the fixed column covers
// it.
int GridView::ColumnX(int col) const
{
    if (col == 0)
        return 0;
    int x = grid_->ColWidths(0) - horizontalScrollBar()->value();
    for (int c = 1; c < col; ++c)
        x += grid_->ColWidths(c);
    return x;
}

// Row 0 is pinned to the top; other rows sit one row height lower for each row past TopRow, below
// the header. Example: height 18, TopRow 5: row 5 at y 18, row 7 at y 54; a row above TopRow lands
// at or above the header's place.
QRect GridView::CellRect(int col, int row) const
{
    const GridStore& s = grid_->store_;
    const int h = grid_->rowHeight_;
    const int y = row == 0 ? 0 : h * (1 + row - s.TopRow());
    return {ColumnX(col), y, grid_->ColWidths(col), h};
}

bool GridView::CellAt(QPoint p, int& col, int& row) const
{
    const GridStore& s = grid_->store_;
    const int h = grid_->rowHeight_;
    if (p.y() < 0 || p.x() < 0)
        return false;
    const int line = p.y() / h;
    row = line == 0 ? 0 : s.TopRow() + line - 1;
    if (row >= s.RowCount())
        return false;
    for (col = 0; col < s.ColCount(); ++col) {
        const QRect r = CellRect(col, row);
        if (p.x() >= r.left() && p.x() <= r.right() && (col == 0 || p.x() >= grid_->ColWidths(0)))
            return true;
    }
    return false;
}

// Visible rows are the whole rows below the header, at least 1: a 380-pixel viewport with 18-pixel
// rows holds (380 - 18) / 18 = 20. The vertical bar counts top rows from the first non-fixed one,
// so with 100 rows and 20 visible its range is 0..79 and value 79 means TopRow 80. The horizontal
// range is the scrolled columns' width less the room beside column 0.
void GridView::UpdateScrollBars()
{
    GridStore& s = grid_->store_;
    const int h = grid_->rowHeight_;
    s.SetVisibleRowCount(std::max(1, (viewport()->height() - h) / h));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, s.RowCount() - s.FixedRows() - s.VisibleRowCount()));
    v->setPageStep(s.VisibleRowCount());
    v->setValue(s.TopRow() - s.FixedRows());
    int contentWidth = 0;
    for (int c = 1; c < s.ColCount(); ++c)
        contentWidth += grid_->ColWidths(c);
    QScrollBar* hb = horizontalScrollBar();
    const int room = viewport()->width() - grid_->ColWidths(0);
    hb->setRange(0, std::max(0, contentWidth - room));
    hb->setPageStep(std::max(1, room));
}

// Repaints are coalesced: a load writing many rows sets the flag once, and later calls return
// until paintEvent clears it. The whole viewport is updated whatever the row.
void GridView::RowChanged(int)
{
    if (repaintPending_)
        return;
    repaintPending_ = true;
    viewport()->update();
}

// Row count, widths or height may have changed, so scroll bars come first; the repaint is
// requested whether or not one is already pending.
void GridView::RowsMoved()
{
    UpdateScrollBars();
    repaintPending_ = true;
    viewport()->update();
}

// QAbstractScrollArea calls this when either bar moves; TopRow is always read back from the
// vertical bar, so a sideways scroll also lands here. Any open editor is committed, since its
// geometry no longer matches its cell.
void GridView::scrollContentsBy(int, int)
{
    GridStore& s = grid_->store_;
    s.SetTopRow(verticalScrollBar()->value() + s.FixedRows());
    FinishEditing(true);
    viewport()->update();
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // After the base handles the resize, the visible row count and the bar ranges follow the new
    // viewport size.
    UpdateScrollBars();
}

void GridView::paintEvent(QPaintEvent*)
{
    // Cleared first, so that a change made after this paint schedules another one.
    repaintPending_ = false;
    const GridStore& s = grid_->store_;
    QPainter p(viewport());
    const QPalette& pal = palette();
    const QColor fixedBg(212, 208, 200);
    const QColor base = pal.color(QPalette::Base);
    const QColor text = pal.color(QPalette::Text);
    const QColor highlight = pal.color(QPalette::Highlight);
    const QColor highlightText = pal.color(QPalette::HighlightedText);
    const QColor line = QColor(160, 160, 160);
    p.fillRect(viewport()->rect(), pal.color(QPalette::Window));

    const TGridRect sel = s.Selection();
    // One row past the visible count is painted too, the partly shown row at the bottom, but never
    // a row past the last one.
    const int lastRow = std::min(s.RowCount() - 1, s.TopRow() + s.VisibleRowCount());
    // The header row is always drawn, then the rows from TopRow on.
    std::vector<int> rows{0};
    for (int r = s.TopRow(); r <= lastRow; ++r)
        rows.push_back(r);
    // Scrolled columns first, so that the fixed column paints over them.
    for (int col = s.ColCount() - 1; col >= 0; --col) {
        for (int row : rows) {
            const QRect cell = CellRect(col, row);
            // Cells wholly left or right of the viewport are skipped; rows need no such test,
            // since the list already stops at lastRow.
            if (cell.right() < 0 || cell.left() > viewport()->width())
                continue;
            const bool fixed = row < s.FixedRows() || col < s.FixedCols();
            const bool selected = col >= sel.Left && col <= sel.Right && row >= sel.Top && row <= sel.Bottom;
            // The selection colour wins over the fixed-cell colour.
            p.fillRect(cell, selected ? highlight : fixed ? fixedBg : base);
            p.setPen(line);
            p.drawLine(cell.topRight(), cell.bottomRight());
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            p.setPen(selected ? highlightText : fixed ? QColor(Qt::black) : text);
            p.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       CellText(ShownPrefix(s.Cell(col, row), cell.width())));
        }
    }
    // The dotted focus frame marks the current cell only while no editor covers it.
    if (hasFocus() && !editor_) {
        const QRect cur = CellRect(s.Col(), s.Row()).adjusted(1, 1, -2, -2);
        p.setPen(QPen(text, 1, Qt::DotLine));
        p.drawRect(cur);
    }
}

// Hits within 2 pixels either side of a column's right edge in the header row, and the first
// column in order wins. Example: with column 0 64 pixels wide, x 62..66 picks column 0.
int GridView::ColumnBorderAt(QPoint p) const
{
    if (!grid_->colSizing_ || p.y() >= grid_->rowHeight_)
        return -1;
    for (int col = 0; col < grid_->ColCount(); ++col) {
        const int right = ColumnX(col) + grid_->ColWidths(col);
        if (std::abs(p.x() - right) <= 2)
            return col;
    }
    return -1;
}

// Clamping keeps the current cell out of the fixed row and column and inside the grid: row 0
// becomes 1, and a row past the end becomes RowCount - 1. Without extend the anchor moves with the
// current cell, leaving a one-cell selection. ScrollIntoView may change TopRow, so the scroll bars
// are synced before the repaint.
void GridView::MoveCurrent(int col, int row, bool extend)
{
    GridStore& s = grid_->store_;
    col = std::clamp(col, s.FixedCols(), s.ColCount() - 1);
    row = std::clamp(row, s.FixedRows(), s.RowCount() - 1);
    const TGridCoord anchor = extend ? s.Anchor() : TGridCoord{col, row};
    s.Select(anchor, {col, row});
    s.ScrollIntoView(row);
    UpdateScrollBars();
    viewport()->update();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // A double-click whose release went elsewhere must not cost this press its click.
    swallowRelease_ = false;
    setFocus(Qt::MouseFocusReason);
    // A left press on a header border starts column sizing and nothing else; the same test sets
    // sizingCol_ to -1 for any other press.
    if (event->button() == Qt::LeftButton && (sizingCol_ = ColumnBorderAt(event->position().toPoint())) >= 0)
        return;
    int col, row;
    if (event->button() != Qt::LeftButton || !CellAt(event->position().toPoint(), col, row))
        return;
    // Presses on the header row or the fixed column only take focus.
    if (col < grid_->FixedCols() || row < grid_->FixedRows())
        return;
    // Typing is committed into its own cell before the current cell moves away.
    FinishEditing(true);
    // pressed_ marks a press that began in a data cell, so drags extend the selection from it and
    // its release counts as a click.
    pressed_ = true;
    MoveCurrent(col, row, event->modifiers() & Qt::ShiftModifier);
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (sizingCol_ >= 0) {
        // While sizing, the width follows the pointer from the column's left edge, never under 4
        // pixels; SetColWidth repaints.
        grid_->SetColWidth(sizingCol_, std::max(4, p.x() - ColumnX(sizingCol_)));
        return;
    }
    // The sizing cursor is offered only while no button is held.
    if (!(event->buttons() & Qt::LeftButton))
        viewport()->setCursor(ColumnBorderAt(p) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    int col, row;
    if (!pressed_ || !CellAt(event->position().toPoint(), col, row))
        return;
    if (col >= grid_->FixedCols() && row >= grid_->FixedRows())
        MoveCurrent(col, row, true);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (sizingCol_ >= 0) {
        sizingCol_ = -1;
        return;
    }
    // pressed_ is cleared before the swallow check, so a swallowed release still ends the drag.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (swallowRelease_) {
        swallowRelease_ = false;
        return;
    }
    if (wasPressed)
        grid_->ReportClick();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Qt sends press, release, double-click, release; the double-click moves the current cell and
    // its last release is swallowed below. Double-clicks on a header border are ignored.
    if (event->button() != Qt::LeftButton || ColumnBorderAt(p) >= 0)
        return;
    int col, row;
    if (CellAt(p, col, row) && col >= grid_->FixedCols() && row >= grid_->FixedRows()) {
        MoveCurrent(col, row, false);
        // The first press and release of a double-click were its one click; the release that ends it is none.
        swallowRelease_ = true;
        pressed_ = false;
    }
    // Elsewhere (a fixed cell) the double-click acts on the cell that is current.
    grid_->ReportDblClick();
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Arrow and page keys compute a target that MoveCurrent clamps, so PageUp near the top lands
    // on row 1. Home and End move along the row, or with Ctrl along the column. F2 and printable
    // text open the editor when editing is allowed; other keys go to the scroll area.
    const GridStore& s = grid_->store_;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A key held with one of these is a command, never typing; AltGr comes as a group switch and types.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    int col = s.Col(), row = s.Row();
    switch (event->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_PageUp: row -= s.VisibleRowCount(); break;
    case Qt::Key_PageDown: row += s.VisibleRowCount(); break;
    case Qt::Key_Home: ctrl ? row = s.FixedRows() : col = s.FixedCols(); break;
    case Qt::Key_End: ctrl ? row = s.RowCount() - 1 : col = s.ColCount() - 1; break;
    case Qt::Key_F2:
        if (grid_->EditingAllowed() && !command)
            StartEditing(QString());
        return;
    default:
        if (grid_->EditingAllowed() && !event->text().isEmpty() && event->text()[0].isPrint() && !command) {
            StartEditing(event->text());
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // A key that cannot move the cell, such as Up on row 1, reports nothing.
    const int oldCol = s.Col(), oldRow = s.Row();
    MoveCurrent(col, row, extend);
    // A keyboard move of the current cell is reported as a click.
    if (s.Col() != oldCol || s.Row() != oldRow)
        grid_->ReportClick();
}

void GridView::StartEditing(const QString& typed)
{
    const GridStore& s = grid_->store_;
    // Fixed cells, and rows refused by OnCanEditRow, never open an editor.
    if (s.Col() < s.FixedCols() || s.Row() < s.FixedRows())
        return;
    if (grid_->OnCanEditRow && !grid_->OnCanEditRow(s.Row()))
        return;
    editCol_ = s.Col();
    editRow_ = s.Row();
    // The text is copied into a string: the view from Cell is valid only until the store changes,
    // and every keystroke changes it.
    original_ = s.Cell(editCol_, editRow_);
    editor_ = new QLineEdit(viewport());
    editor_->setFrame(false);
    // A long line opened for editing must not be cut to the editor's default limit.
    editor_->setMaxLength(std::numeric_limits<int>::max());
    // Placed over the cell one pixel short on the right and bottom, so the grid lines stay
    // visible.
    editor_->setGeometry(CellRect(s.Col(), s.Row()).adjusted(0, 0, -1, -1));
    // The validator is parented to the editor, so it is deleted with it.
    editor_->setValidator(new OneLine(editor_));
    // A typed start opens with an empty view, so what was typed replaces the cell's old text
    // instead of editing it.
    const QString shown = edited_.Open(typed.isEmpty() ? std::string_view(original_) : std::string_view());
    editor_->setText(typed.isEmpty() ? shown : typed);
    // The cell holds what the editor shows at every moment, so commands that read the grid see the typing.
    connect(editor_, &QLineEdit::textChanged, this,
            [this](const QString& text) { grid_->store_.SetCell(editCol_, editRow_, edited_.Change(text)); });
    // The connection was made after setText, so a typed start has not reached the cell yet and is
    // written here; an F2 start leaves the cell as it was.
    if (!typed.isEmpty())
        grid_->store_.SetCell(editCol_, editRow_, edited_.Change(editor_->text()));
    // The filter lets Return, Enter, Escape and focus loss end editing.
    editor_->installEventFilter(this);
    editor_->show();
    editor_->setFocus();
    viewport()->update();
}

void GridView::FinishEditing(bool commit)
{
    if (!editor_)
        return;
    // editor_ is cleared first: the focus change and hide below can raise a FocusOut, and
    // eventFilter then no longer matches this editor.
    QLineEdit* editor = editor_;
    editor_ = nullptr;
    // Disconnected so that no further text change writes into the cell.
    editor->disconnect(this);
    // Escape puts the original text back; a commit leaves the cell alone, since it already holds
    // what was typed.
    if (!commit)
        grid_->store_.SetCell(editCol_, editRow_, original_);
    editor->removeEventFilter(this);
    // Straight back to the grid, before hiding the editor could pass the focus to a sibling; focus that
    // already went elsewhere stays there.
    if (editor->hasFocus())
        setFocus();
    editor->hide();
    // deleteLater, since this can run from the editor's own key event in eventFilter, and the
    // editor must outlive that call.
    editor->deleteLater();
    viewport()->update();
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    // Only the open editor's events are handled here. Return, Enter and Escape are consumed so the
    // line edit never sees them; other keys pass on.
    if (watched != editor_)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FinishEditing(true);
            return true;
        }
        if (key == Qt::Key_Escape) {
            FinishEditing(false);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The editor's own context menu leaves it open, so that its commands reach the cell.
        FinishEditing(true);
    }
    return false;
}
