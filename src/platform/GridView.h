#pragma once
#include <QAbstractScrollArea>
#include <string>

#include "platform/EditedCell.h"

class QLineEdit;
class TStringGrid;

// Paints the visible rows of a string grid and turns mouse and keys into its clicks.
class GridView : public QAbstractScrollArea {
public:
    explicit GridView(TStringGrid* grid);

    void UpdateScrollBars();
    void RowChanged(int row);
    void RowsMoved();
    bool Editing() const { return editor_ != nullptr; }
    // Closes an open editor; its cell keeps what was typed.
    void CloseEditor()
    {
        if (editor_)
            FinishEditing(true);
    }
    QRect CellRect(int col, int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CellAt(QPoint p, int& col, int& row) const;
    int ColumnX(int col) const;
    // The column whose right border lies under p in the header row, when columns may be sized; else -1.
    int ColumnBorderAt(QPoint p) const;
    void MoveCurrent(int col, int row, bool extend);
    // Opens the editor on the current cell, with its text, or with what the user began typing in its place.
    void StartEditing(const QString& typed);
    void FinishEditing(bool commit);

    TStringGrid* grid_;
    QLineEdit* editor_ = nullptr;
    int editCol_ = 0, editRow_ = 0;
    std::string original_; // the cell's text when the editor opened, back in place on Escape
    EditedCell edited_;
    bool pressed_ = false;
    bool swallowRelease_ = false;
    bool repaintPending_ = false;
    int sizingCol_ = -1;
};
