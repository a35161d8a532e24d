#pragma once
// What the data sheet tests share: DXF text made of pairs, a drawing opened and summed up as a user
// does it, and looks at the sheet.
#include <string>
#include <utility>
#include <vector>

#include "FormsFixture.h"

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each pair as a right-aligned group code line and a value line.
inline std::string Dxf(const Pairs& pairs)
{
    std::string text;
    for (const auto& [code, value] : pairs)
        text += std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + code + "\n" + value + "\n";
    return text;
}

// "0"/"SECTION", "2"/name, the body, "0"/"ENDSEC".
inline Pairs Section(const std::string& name, const Pairs& body)
{
    Pairs pairs = {{"0", "SECTION"}, {"2", name}};
    pairs.insert(pairs.end(), body.begin(), body.end());
    pairs.push_back({"0", "ENDSEC"});
    return pairs;
}

inline Pairs Join(std::initializer_list<Pairs> parts)
{
    Pairs all;
    for (const Pairs& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class DataSheetTest : public FormsTest {
protected:
    // Drops the text as a file on the main window, then picks Help, "データシート".
    void OpenSheet(const std::string& text)
    {
        Drop({WriteFile("drawing.dxf", text).string()});
        Pick(Form1->N6);
    }

    // The counts of the count table's row (BLOCKS, ENTITIES) as numbers.
    static std::pair<int, int> Counts(int row)
    {
        return {StrToInt(Form2->StringGrid8->Cells(1, row)), StrToInt(Form2->StringGrid8->Cells(2, row))};
    }

    // The count table row of a type name.
    static int CountRow(const std::string& type)
    {
        for (int r = 1; r <= 34; ++r)
            if (Form2->StringGrid8->Cells(0, r) == type.c_str())
                return r;
        ADD_FAILURE() << "no count row " << type;
        return 0;
    }

    // Columns 0 to last of a grid row.
    static std::vector<std::string> RowOf(TStringGrid* grid, int row)
    {
        std::vector<std::string> cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            cells.push_back(grid->Cells(c, row).str());
        return cells;
    }

    // A real double-click on a cell of the count table, after a click on it.
    void DoubleClickCount(int col, int row)
    {
        ClickRadioItem(Form2->RadioGroup1, 4);
        TStringGrid* grid = Form2->StringGrid8;
        if (row < grid->TopRow() || row >= grid->TopRow() + grid->VisibleRowCount())
            grid->SetTopRow(row);
        QWidget* viewport = grid->Viewport();
        const QPoint p = grid->CellRect(col, row).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, p);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, p);
    }
};
