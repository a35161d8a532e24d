#pragma once
// Data rows in the line grid as a load leaves them, without reading a file.
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "editor/Unit1.h"

inline void PutRows(const std::vector<std::string>& lines)
{
    TStringGrid* grid = Form1->StringGrid1;
    const int n = static_cast<int>(lines.size());
    grid->SetRowCount(1);
    grid->SetRowCount(std::max(21, n + 1));
    for (int r = 1; r <= n; ++r) {
        grid->SetCell(0, r, FormatLineNo(r).view());
        grid->SetCell(1, r, lines[static_cast<std::size_t>(r - 1)]);
    }
    Form1->FLineCount = n;
    Form1->Edit1->SetText(AnsiString(n));
}

// n lines that are neither blank nor DXF structure words.
inline std::vector<std::string> NumberedLines(int n)
{
    std::vector<std::string> lines;
    for (int r = 1; r <= n; ++r)
        lines.push_back("line " + std::to_string(r));
    return lines;
}

// The grid's newest cell editor; one just closed may still wait for its deletion.
inline QLineEdit* CellEditor() { return Form1->StringGrid1->Viewport()->findChildren<QLineEdit*>().last(); }
