#pragma once
// What the editing and saving tests share: the grid and the history as the user sees them.
#include <QApplication>
#include <QInputMethodEvent>
#include <string>
#include <tuple>
#include <vector>

#include "FormsFixture.h"
#include "GridRows.h"

using HistoryRow = std::tuple<std::string, std::string, std::string>;

class EditingTest : public FormsTest {
protected:
    // The grid and the history as a load leaves them, numbering included.
    static void Put(const std::vector<std::string>& lines)
    {
        ResetForLoad(Form1);
        PutRows(lines);
        Form1->StringGrid1->SetNumberedRows(static_cast<int>(lines.size()));
    }

    // Every way the user's typing reaches the line grid, tried on the cell (1, row): a key, F2, and an input
    // method's preedit and commit. Names the ways that opened the cell editor; what they typed is committed.
    std::vector<std::string> WaysThatOpenAnEditor(int row)
    {
        QWidget* grid = Form1->StringGrid1->Widget();
        const auto inputMethod = [grid](const QString& preedit, const QString& commit) {
            QInputMethodEvent event(preedit, {});
            event.setCommitString(commit);
            QApplication::sendEvent(grid, &event);
        };
        const std::vector<std::pair<const char*, std::function<void()>>> ways = {
            {"key", [&] { PressKey(grid, Qt::Key_X); }},
            {"F2", [&] { PressKey(grid, Qt::Key_F2); }},
            {"preedit", [&] { inputMethod("にほ", ""); }},
            {"commit", [&] { inputMethod("", "日本"); }},
        };
        std::vector<std::string> opened;
        for (const auto& [name, type] : ways) {
            ClickCell(1, row);
            EXPECT_EQ(Form1->StringGrid1->Row(), row);
            type();
            if (!Form1->StringGrid1->Editing())
                continue;
            opened.push_back(name);
            PressKey(CellEditor(), Qt::Key_Return);
        }
        return opened;
    }

    // Ctrl + key on the line grid, as the user presses it.
    void CtrlKey(Qt::Key key) { PressKey(Form1->StringGrid1->Widget(), key, Qt::ControlModifier); }

    // Column 1 of the data rows.
    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int r = 1; r <= Form1->FLineCount; ++r)
            lines.push_back(Form1->StringGrid1->Cells(1, r).str());
        return lines;
    }

    // Every cell of every row, the row count and the line count.
    static std::vector<std::string> Snapshot()
    {
        TStringGrid* grid = Form1->StringGrid1;
        std::vector<std::string> cells = {std::to_string(grid->RowCount()), std::to_string(Form1->FLineCount),
                                          Form1->Edit1->Text().str()};
        for (int r = 0; r <= grid->RowCount(); ++r)
            for (int c = 0; c < 2; ++c)
                cells.push_back(grid->Cells(c, r).str());
        return cells;
    }

    static std::vector<HistoryRow> History()
    {
        std::vector<HistoryRow> rows;
        const int count = StrToInt(Form4->Edit1->Text());
        for (int r = 1; r <= count; ++r)
            rows.emplace_back(Form4->StringGrid1->Cells(0, r).str(), Form4->StringGrid1->Cells(1, r).str(),
                              Form4->StringGrid1->Cells(2, r).str());
        return rows;
    }

    static HistoryRow Entry(int row, const std::string& text, const std::string& code)
    {
        return {FormatLineNo(row).str(), text, code};
    }
};
