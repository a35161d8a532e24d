#pragma once
// What the loader tests share: the loaders' messages, generated files and a few looks at the grid.
#include <filesystem>

#include "FormsFixture.h"

inline const std::string kLineOver = "LineOver! 制限を越えたLineは表示されていません！";
inline const std::string kCancelled = "強制中断しました。 ファイルの保存はできません！";
inline const std::string kOpening = "入力ﾌｧｲﾙ名 = ";

// "line1" to "line<count>", each ended by eol.
inline std::string NumberedLines(int count, const std::string& eol = "\n")
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line" + std::to_string(i) + eol;
    return text;
}

inline int OpenFileDescriptors()
{
    const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(begin(fds), end(fds)));
}

class LoadTest : public FormsTest {
protected:
    void SetLimit(const std::string& text) { Form1->ComboBox2->SetText(text); }

    // Runs action(k) at the k-th pump of the line loop; the layer pass's pumps, before the progress
    // window shows, are not counted.
    void OnLinePump(std::function<void(int)> action)
    {
        linePumps_ = 0;
        OnPump([this, action](int) {
            if (Form3->Visible())
                action(++linePumps_);
        });
    }

    // Column 1 of data rows from..to.
    static std::vector<std::string> Rows(int from, int to)
    {
        std::vector<std::string> rows;
        for (int r = from; r <= to; ++r)
            rows.push_back(Form1->StringGrid1->Cells(1, r).str());
        return rows;
    }

    // Rows after the last data row, up to row 20 and at least one, are blank in both columns.
    static bool BlankAfter(int lastRow)
    {
        for (int r = lastRow + 1; r <= std::max(20, lastRow + 1); ++r)
            if (!Form1->StringGrid1->CellView(0, r).empty() || !Form1->StringGrid1->CellView(1, r).empty())
                return false;
        return true;
    }

    std::vector<std::string> BeepStatuses() const
    {
        std::vector<std::string> statuses;
        for (const Beep& beep : beeps)
            statuses.push_back(beep.status);
        return statuses;
    }

private:
    int linePumps_ = 0;
};
