#pragma once
// A drawing built in the test, with the rows of its parts, and the search box and buttons as a user works them.
#include <QApplication>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "FormsFixture.h"
#include "GridRows.h"

// Texts in failure messages as they read.
inline void PrintTo(const AnsiString& s, std::ostream* os) { *os << '"' << s.str() << '"'; }

class DrawingBuilder {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Adds the lines; returns the row of the first.
    int Lines(const std::vector<std::string>& lines)
    {
        const int row = static_cast<int>(lines_.size()) + 1;
        lines_.insert(lines_.end(), lines.begin(), lines.end());
        return row;
    }
    // A "0" line, the type, then code and value lines; returns the row of the "0" line.
    int Entity(const std::string& type, const Pairs& pairs = {})
    {
        const int row = Lines({"  0", type});
        for (const auto& [code, value] : pairs)
            Lines({code, value});
        return row;
    }
    int Section(const std::string& name) { return Lines({"  0", "SECTION", "  2", name}); }
    int EndSection() { return Lines({"  0", "ENDSEC"}); }
    // A LAYER table of the given records (name, colour, linetype; an empty colour is left out).
    void LayerTable(const std::vector<std::vector<std::string>>& layers)
    {
        Lines({"  0", "TABLE", "  2", "LAYER"});
        for (const auto& l : layers) {
            Lines({"  0", "LAYER", "  2", l[0]});
            if (!l[1].empty())
                Lines({" 62", l[1]});
            Lines({"  6", l[2]});
        }
        Lines({"  0", "ENDTAB"});
    }
    std::string Text() const
    {
        std::string text;
        for (const std::string& l : lines_)
            text += l + "\n";
        return text;
    }
    int Count() const { return static_cast<int>(lines_.size()); }

private:
    std::vector<std::string> lines_;
};

class SearchTest : public FormsTest {
protected:
    void Load(const DrawingBuilder& drawing, const std::string& name = "search.dxf")
    {
        Drop({WriteFile(name, drawing.Text()).string()});
        ASSERT_EQ(Form1->FLineCount, drawing.Count());
    }

    // Types into the search box as a user does, after emptying it.
    void TypeSearch(const std::string& text)
    {
        Form1->Edit2->SetText("");
        QTest::keyClicks(Form1->Edit2->Widget(), QString::fromStdString(text));
    }

    void Top() { Click(Form1->BitBtn1); }
    void Next() { Click(Form1->BitBtn3); }
    void Last() { Click(Form1->BitBtn4); }

    // The hit row Next and Last start from.
    static int StartRow() { return Form1->Edit3->Text().ToInt(); }

    // Clicks 'T' TOP, 'N' Next or 'L' Last: the row of the hit, 0 for a miss.
    int After(char button)
    {
        const std::size_t misses = beeps.size();
        Click(button == 'T' ? Form1->BitBtn1 : button == 'N' ? Form1->BitBtn3 : Form1->BitBtn4);
        if (beeps.size() > misses && Status() == "見つかりません！")
            return 0;
        return StartRow();
    }

    void Activate()
    {
        Form1->Window()->activateWindow();
        QApplication::setActiveWindow(Form1->Window());
    }
};
