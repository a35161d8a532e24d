/*
 * Tests how the main form fills its attribute displays when a search lands on an entity. Each test
 * builds a drawing with DrawingBuilder, loads it, types a search and steps through hits with Top
 * or Next. It then compares the non-empty displays, colour buttons, status text, beeps and message
 * boxes with what is expected. The cases cover derived lengths, the colour mapping, the
 * short-length warning and its threshold box, polyline vertices, insert attributes, dimension
 * text, conversion errors and numeric overflow.
 */
#include <QLineEdit>
#include <map>

#include "SearchSupport.h"

namespace {

using Pairs = DrawingBuilder::Pairs;

// A drawing of the given entities in an ENTITIES section; the rows of their "0" lines.
std::vector<int> Entities(DrawingBuilder& d, const std::vector<std::pair<std::string, Pairs>>& entities)
{
    std::vector<int> rows;
    d.Section("ENTITIES");
    for (const auto& [type, pairs] : entities)
        rows.push_back(d.Entity(type, pairs));
    d.EndSection();
    // The EOF entity closes the drawing after the section; its row is not among those returned.
    d.Entity("EOF");
    return rows;
}

} // namespace

// Adds helpers to SearchTest for loading a single entity and reading the attribute displays by
// name.
class AttributesTest : public SearchTest {
protected:
    // Loads the one entity and finds it by `typed`.
    void FindOne(const std::string& type, const Pairs& pairs, const std::string& typed)
    {
        DrawingBuilder d;
        Entities(d, {{type, pairs}});
        // Each load gets a fresh name, one1.dxf, one2.dxf and so on, so cases within one test
        // never reuse a file name.
        Load(d, "one" + std::to_string(++loads_) + ".dxf");
        TypeSearch(typed);
        Top();
    }

    std::map<std::string, std::string> Shown(const std::map<std::string, TEdit*>& edits) const
    {
        std::map<std::string, std::string> shown;
        for (const auto& [name, edit] : edits)
            shown[name] = edit->Text().str();
        return shown;
    }

    std::map<std::string, TEdit*> Edits() const
    {
        TForm1* f = Form1;
        // Edit21 and Edit22 are not in this map, so Filled never reports them.
        return {{"Edit9", f->Edit9},   {"Edit10", f->Edit10}, {"Edit11", f->Edit11}, {"Edit12", f->Edit12},
                {"Edit13", f->Edit13}, {"Edit14", f->Edit14}, {"Edit15", f->Edit15}, {"Edit16", f->Edit16},
                {"Edit17", f->Edit17}, {"Edit18", f->Edit18}, {"Edit19", f->Edit19}, {"Edit20", f->Edit20},
                {"Edit23", f->Edit23}, {"Edit24", f->Edit24}, {"Edit25", f->Edit25}, {"Edit26", f->Edit26},
                {"Edit27", f->Edit27}};
    }

    // The displays that are not empty.
    std::map<std::string, std::string> Filled() const
    {
        std::map<std::string, std::string> filled;
        for (const auto& [name, text] : Shown(Edits()))
            if (!text.empty())
                filled[name] = text;
        return filled;
    }

    // Types the threshold into its box and leaves it.
    void SetThreshold(const std::string& threshold)
    {
        Activate();
        Form1->ComboBox3->SetFocus();
        QWidget* line = QApplication::focusWidget();
        // Ctrl+A selects the old text so the typed threshold replaces it; moving focus to Edit4
        // then makes the box lose focus, which is when the form reads it.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, QString::fromStdString(threshold));
        Form1->Edit4->SetFocus();
    }

private:
    int loads_ = 0;
};

TEST_F(AttributesTest, ValuesAndDerivedLengthsByType)
{
    struct Case {
        const char* type;
        Pairs pairs;
        const char* typed;
        std::map<std::string, std::string> filled;
    };
    // A circle of radius 1 shows its circumference in Edit18 as 2π held in single precision:
    // 6.28318548202515, not the double 6.283185307179586. Radius 0.001 likewise gives
    // 0.00628318591043353.
    const Pairs unitArc = {{" 40", "1"}};
    // Arc length is the radius times the counterclockwise sweep from start to end. With radius 1,
    // 0 to 90 gives π/2 = 1.57079637050629. 350 to 10 crosses zero and sweeps 20°, giving
    // 0.349065870046616. -30 to 60 sweeps 90°, and equal angles give 0. -390 and 780 reduce to -30
    // and 60, which again sweep 90°.
    auto arc = [](const char* from, const char* to) {
        return Pairs{{" 10", "0"}, {" 20", "0"}, {" 40", "1"}, {" 50", from}, {" 51", to}};
    };
    // Every arc shows its centre in Edit12 and Edit13 and its radius in Edit19. The with helper
    // merges each case's own displays into these; map insert keeps an entry already present under
    // the same key.
    const std::map<std::string, std::string> arcCentre = {{"Edit12", "0"}, {"Edit13", "0"}, {"Edit19", "1"}};
    auto with = [](std::map<std::string, std::string> m, std::map<std::string, std::string> more) {
        m.insert(more.begin(), more.end());
        return m;
    };
    // The LINE from (1,1,0) to (4,5,12) shows length 5, √(3²+4²), so Z is not counted; the search
    // " line " still finds it despite the different case and spacing. The first ELLIPSE, with axis
    // vector (3,4), shows 5 in Edit19 and 5 × 0.5 = 2.5 in Edit20. INSERT shows its scales,
    // rotation and code 7. LAYER shows its name in Edit11 and its line type in Edit9. STYLE fills
    // nothing. Each hit is at row 5.
    const Case cases[] = {
        {"CIRCLE", unitArc, "CIRCLE", {{"Edit19", "1"}, {"Edit18", "6.28318548202515"}}},
        {"CIRCLE", {{" 40", "0.001"}}, "CIRCLE", {{"Edit19", "0.001"}, {"Edit18", "0.00628318591043353"}}},
        {"ARC", arc("0", "90"), "ARC",
         with(arcCentre, {{"Edit23", "0"}, {"Edit24", "90"}, {"Edit18", "1.57079637050629"}})},
        {"ARC", arc("350", "10"), "ARC",
         with(arcCentre, {{"Edit23", "350"}, {"Edit24", "10"}, {"Edit18", "0.349065870046616"}})},
        {"ARC", arc("-30", "60"), "ARC",
         with(arcCentre, {{"Edit23", "-30"}, {"Edit24", "60"}, {"Edit18", "1.57079637050629"}})},
        {"ARC", arc("45", "45"), "ARC", with(arcCentre, {{"Edit23", "45"}, {"Edit24", "45"}, {"Edit18", "0"}})},
        // Beyond a turn either way: whole turns dropped first.
        {"ARC", arc("-390", "780"), "ARC",
         with(arcCentre, {{"Edit23", "-390"}, {"Edit24", "780"}, {"Edit18", "1.57079637050629"}})},
        {"LINE",
         {{"  8", "WALLS"}, {" 10", "1"}, {" 20", "1"}, {" 30", "0"}, {" 11", "4"}, {" 21", "5"}, {" 31", "12"}},
         " line ",
         {{"Edit11", "WALLS"}, {"Edit12", "1"}, {"Edit13", "1"}, {"Edit14", "0"}, {"Edit15", "4"}, {"Edit16", "5"},
          {"Edit17", "12"}, {"Edit18", "5"}}},
        {"ELLIPSE",
         {{" 10", "1"}, {" 20", "2"}, {" 11", "3"}, {" 21", "4"}, {" 40", "0.5"}, {" 41", "0"}, {" 42", "6.28"}},
         "ELLIPSE",
         {{"Edit12", "1"}, {"Edit13", "2"}, {"Edit15", "3"}, {"Edit16", "4"}, {"Edit19", "5"}, {"Edit20", "2.5"},
          {"Edit26", "0.5"}, {"Edit23", "0"}, {"Edit24", "6.28"}}},
        {"ELLIPSE", {{" 11", "3"}, {" 21", "4"}, {" 40", "0.3"}}, "ELLIPSE",
         {{"Edit15", "3"}, {"Edit16", "4"}, {"Edit19", "5"}, {"Edit20", "1.5"}, {"Edit26", "0.300000011920929"}}},
        {"INSERT",
         {{"  2", "DOOR"}, {" 11", "9"}, {" 41", "2"}, {" 42", "3"}, {" 43", "4"}, {" 50", "30"}, {"  7", "S"}},
         "INSERT", {{"Edit15", "2"}, {"Edit16", "3"}, {"Edit17", "4"}, {"Edit23", "30"}, {"Edit10", "S"}}},
        {"LTYPE", {{"  2", "DASHED"}, {"  6", "X"}}, "LTYPE", {{"Edit9", "DASHED"}}},
        {"LAYER", {{"  2", "WALLS"}, {"  8", "X"}, {"  6", "DASHED"}}, "LAYER", {{"Edit9", "DASHED"}, {"Edit11", "WALLS"}}},
        {"STYLE", {{"  2", "STANDARD"}, {"  3", "txt"}}, "STYLE", {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // The trace labels each failure with the case index and entity type.
        SCOPED_TRACE(std::to_string(i) + " " + c.type);
        FindOne(c.type, c.pairs, c.typed);
        EXPECT_EQ(Filled(), c.filled);
        EXPECT_TRUE(messageBoxes.empty());
        EXPECT_EQ(Form1->FFoundTop, 5);
    }
}

TEST_F(AttributesTest, ColourButtons)
{
    DrawingBuilder d;
    const std::vector<std::string> colours = {"-3", "12", "", "256", "0", "7", "-2147483648", "30"};
    std::vector<std::pair<std::string, Pairs>> points;
    for (const std::string& c : colours)
        points.push_back({"POINT", c.empty() ? Pairs{{"  8", "0"}} : Pairs{{" 62", c}}});
    Entities(d, points);
    Load(d);
    TRadioButton* const b[] = {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButton4,
                               Form1->RadioButton5, Form1->RadioButton6, Form1->RadioButton7, Form1->RadioButton8,
                               Form1->RadioButton9, Form1->RadioButton10};
    // -3 checks button 3, so a negative colour counts by its size. 12 and 30 check button 10 and
    // print the number in Label24. A point with no colour code checks nothing. 256 checks button 8
    // and 0 checks button 9. -2147483648 checks button 10 and shows 2147483648, its size without
    // overflow.
    const std::vector<std::pair<int, std::string>> expected = {{3, ""}, {10, "色番号12"}, {0, ""}, {8, ""}, {9, ""},
                                                               {7, ""}, {10, "色番号2147483648"}, {10, "色番号30"}};
    TypeSearch("POINT");
    for (std::size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(colours[i]);
        // The first hit is reached with Top and each later one with Next, in file order.
        i == 0 ? Top() : Next();
        int checked = 0;
        for (int k = 0; k < 10; ++k)
            if (b[k]->Checked())
                checked = checked == 0 ? k + 1 : -1;
        EXPECT_EQ(std::make_pair(checked, Form1->Label24->Caption().str()), expected[i]);
    }
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(AttributesTest, LengthCheckWarnsOnlyBelowTheThresholdWhileOn)
{
    DrawingBuilder d;
    // Each line runs along X from the origin, so its length is just the second X.
    auto line = [](const char* x2) { return Pairs{{" 10", "0"}, {" 20", "0"}, {" 11", x2}, {" 21", "0"}}; };
    const std::vector<int> rows =
        Entities(d, {{"LINE", line("0.01")}, {"CIRCLE", {{" 40", "0.001"}}},
                     {"ARC", {{" 40", "0.001"}, {" 50", "0"}, {" 51", "90"}}}, {"LINE", line("0.009")},
                     {"LINE", line("0.05")}});
    Load(d);
    struct Step {
        const char* typed;
        char button;
        int row;
        const char* warning; // "" for none
    };
    // Each step types the search, clears earlier beeps and presses the button ('T' for top, 'N'
    // for next). It then requires the expected row, and expects the warning only while the check
    // is on.
    auto run = [&](const Step& s, bool on) {
        SCOPED_TRACE(std::string(s.typed) + " " + std::to_string(s.row) + (on ? " on" : " off"));
        TypeSearch(s.typed);
        beeps.clear();
        ASSERT_EQ(After(s.button), s.row);
        const std::string warning = on ? s.warning : "";
        EXPECT_EQ(Status(), warning);
        // The beep comes first, on the emptied status line.
        ASSERT_EQ(beeps.size(), warning.empty() ? 0u : 1u);
        if (!beeps.empty())
            EXPECT_EQ(beeps[0].status, "");
    };
    // Against the 0.01 threshold, 0.009 warns but 0.05 does not. The circle's 2π × 0.001 ≈ 0.00628
    // and the arc's quarter turn of radius 0.001 ≈ 0.00157 both warn.
    const Step steps[] = {{"LINE", 'T', rows[0], ""}, // equal to the threshold
                          {"LINE", 'N', rows[3], "線の長さが指定値より小さい線です！"},
                          {"LINE", 'N', rows[4], ""},
                          {"CIRCLE", 'T', rows[1], "線の長さが指定値より小さい円です！"},
                          {"ARC", 'T', rows[2], "線の長さが指定値より小さい円弧です！"}};

    for (const Step& s : steps)
        run(s, false);
    EXPECT_EQ(Form1->Edit18->Text(), "0.00157079647760838"); // small, but the check is off
    // Picking Lcheck turns the check on and shows both Label22 and the threshold box ComboBox3.
    Pick(Form1->Lcheck);
    EXPECT_TRUE(Form1->Lcheck->Checked());
    EXPECT_TRUE(Form1->Label22->Visible());
    EXPECT_TRUE(Form1->ComboBox3->Visible());
    for (const Step& s : steps)
        run(s, true);

    // With the threshold raised to 0.1, the 0.01 line now warns. Unticking Lcheck hides the box
    // and stops the warning, while FMinLength keeps 0.1.
    SetThreshold("0.1");
    run({"LINE", 'T', rows[0], "線の長さが指定値より小さい線です！"}, true);
    Pick(Form1->Lcheck);
    EXPECT_FALSE(Form1->ComboBox3->Visible());
    run({"LINE", 'T', rows[0], ""}, true);
    EXPECT_EQ(Form1->FMinLength, 0.1f);
}

TEST_F(AttributesTest, ThresholdThatIsNoNumberFallsBackWhenLeft)
{
    Pick(Form1->Lcheck);
    Activate();
    QWidget* line = nullptr;
    // On leaving the box, letters, empty text, blanks, and 1e99 (beyond single-precision range)
    // all reset it to 0.01 and FMinLength to 0.01f, with no message box. Only 0.5 is taken as
    // typed.
    for (const char* typed : {"abc", "", "  ", "1e99", "0.5"}) {
        SCOPED_TRACE(typed);
        Form1->ComboBox3->SetFocus();
        line = QApplication::focusWidget();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        // Backspace after Ctrl+A empties the box even when nothing is typed next, so each round
        // starts from empty text.
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
        Form1->Edit4->SetFocus();
        const bool number = std::string(typed) == "0.5";
        EXPECT_EQ(Form1->ComboBox3->Text().str(), number ? "0.5" : "0.01");
        EXPECT_EQ(Form1->FMinLength, number ? 0.5f : 0.01f);
    }
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(AttributesTest, PolylineVerticesAndInsertAttributes)
{
    DrawingBuilder d;
    // Each vertex lies at (x,2,3) and brings its own "0 VERTEX" pair into the entity's pairs.
    auto vertex = [](const char* x) { return Pairs{{"  0", "VERTEX"}, {" 10", x}, {" 20", "2"}, {" 30", "3"}}; };
    // Both polylines carry 66 = 1, a header point 10 = 0 and an 11/21/31 point (7,8,9), followed
    // by their vertices and a SEQEND.
    Pairs three = {{" 66", "1"}, {" 10", "0"}, {" 11", "7"}, {" 21", "8"}, {" 31", "9"}};
    Pairs one = three;
    for (const char* x : {"1", "4", "6"}) {
        const Pairs v = vertex(x);
        three.insert(three.end(), v.begin(), v.end());
    }
    three.push_back({"  0", "SEQEND"});
    const Pairs v = vertex("5");
    one.insert(one.end(), v.begin(), v.end());
    one.push_back({"  0", "SEQEND"});
    const Pairs attribs = {{" 66", "1"}, {"  0", "ATTRIB"}, {"  1", "a"}, {"  0", "ATTRIB"}, {"  1", "b"},
                           {"  0", "SEQEND"}};
    const Pairs noFlag = {{"  0", "ATTRIB"}, {"  0", "SEQEND"}};
    Entities(d, {{"POLYLINE", three}, {"POLYLINE", one}, {"INSERT", attribs}, {"INSERT", noFlag}});
    Load(d);

    // With three vertices at x 1, 4 and 6, Edit12–14 show the first vertex (1,2,3), Edit15–17 the
    // second (4,2,3), and Edit25 the count 3. The header values do not show.
    TypeSearch("polyline");
    Top();
    EXPECT_EQ(Filled(), (std::map<std::string, std::string>{{"Edit12", "1"}, {"Edit13", "2"}, {"Edit14", "3"},
                                                            {"Edit15", "4"}, {"Edit16", "2"}, {"Edit17", "3"},
                                                            {"Edit25", "3"}}));
    // With a single vertex, Edit12–14 show that vertex (5,2,3), Edit15–17 fall back to the
    // header's (7,8,9), and the count is 1.
    Next();
    EXPECT_EQ(Filled(), (std::map<std::string, std::string>{{"Edit12", "5"}, {"Edit13", "2"}, {"Edit14", "3"},
                                                            {"Edit15", "7"}, {"Edit16", "8"}, {"Edit17", "9"},
                                                            {"Edit25", "1"}}));
    // Edit27 counts ATTRIB entries only when 66 is 1: two for the first insert, and empty for the
    // insert without the flag.
    TypeSearch("INSERT");
    Top();
    EXPECT_EQ(Form1->Edit27->Text(), "2");
    Next();
    EXPECT_EQ(Form1->Edit27->Text(), "");
}

TEST_F(AttributesTest, DimensionWithItsOwnTextIsNoticedAfterTheFill)
{
    DrawingBuilder d;
    // The three dimensions have code 1 text "  12.5 ", an empty code 1, and no code 1 at all.
    Entities(d, {{"DIMENSION", {{"  8", "0"}, {"  1", "  12.5 "}}}, {"DIMENSION", {{"  8", "0"}, {"  1", ""}}},
                 {"DIMENSION", {{"  8", "0"}}}});
    Load(d);
    TypeSearch("DIMENSION");
    Top();
    const std::string notice = "ユーザー入力寸法です-> 12.5";
    EXPECT_EQ(Status(), notice);
    // Only the dimension with its own text gives the notice and a beep. The beep records the
    // notice already on the status line, so it comes after the fill. The other two leave the
    // status empty and add no beep.
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, notice);
    for (int i = 0; i < 2; ++i) {
        Next();
        EXPECT_EQ(Status(), "");
        EXPECT_EQ(beeps.size(), 1u);
    }
}

TEST_F(AttributesTest, ConversionErrorStopsTheFillWhereItFails)
{
    DrawingBuilder d;
    // The first TEXT converts cleanly. The second has colour "7.5", which is no integer. The LINE
    // lacks code 11.
    const std::vector<int> rows = Entities(
        d, {{"TEXT", {{" 62", "1"}, {"  7", "S"}}},
            {"TEXT", {{" 62", "7.5"}, {"  6", "DASHED"}, {" 10", "1"}}},
            {"LINE", {{" 10", "1"}, {" 20", "2"}, {" 30", "3"}, {" 21", "4"}, {" 31", "5"}, {" 40", "6"}, {" 51", "7"}}}});
    Load(d);
    TypeSearch("TEXT");
    Top();
    Next();
    // Reaching the second TEXT gives one message box naming the value. The start row stays on that
    // entity, and the section label still shows. Every display is empty, no colour button is
    // checked, and the found range is 0,0, so nothing after code 62 was filled.
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, "'7.5' は整数ではありません");
    EXPECT_EQ(StartRow(), rows[1]);
    EXPECT_EQ(Form1->Label20->Caption(), "ENTITIES SECTION");
    EXPECT_EQ(Filled(), (std::map<std::string, std::string>{}));
    EXPECT_FALSE(Form1->RadioButton1->Checked());
    EXPECT_EQ(std::make_pair(Form1->FFoundTop, Form1->FFoundBottom), std::make_pair(0, 0));
    // The panels keep the arrangement of the hit before.
    EXPECT_TRUE(Form1->Panel1->Visible());
    EXPECT_FALSE(Form1->Label9->Visible());

    // A line without its second X: the values up to code 51 are shown, the length is not.
    TypeSearch("LINE");
    // Next searches on from the failed text and lands on the line. Codes 10, 20, 30, 21, 31, 40
    // and 51 fill Edit12–14, 16, 17, 19 and 24; Edit15 stays empty, and there is no found range.
    Next();
    ASSERT_EQ(messageBoxes.size(), 2u);
    EXPECT_EQ(messageBoxes[1].text, "'' は浮動小数点数ではありません");
    EXPECT_EQ(Filled(), (std::map<std::string, std::string>{{"Edit12", "1"}, {"Edit13", "2"}, {"Edit14", "3"},
                                                            {"Edit16", "4"}, {"Edit17", "5"}, {"Edit19", "6"},
                                                            {"Edit24", "7"}}));
    EXPECT_EQ(Form1->FFoundTop, 0);
}

TEST_F(AttributesTest, DisplaysShowTheBeginningOfTheirValues)
{
    // Every value shown is longer than 12 characters, so each display must keep its cursor at 0 to
    // show the start of the number rather than its end.
    FindOne("LINE", {{" 10", "-0.09678077650307346"}, {" 20", "0"}, {" 11", "1.23456789012345"}, {" 21", "2"}},
            "LINE");
    for (TEdit* edit : {Form1->Edit12, Form1->Edit15, Form1->Edit18}) {
        SCOPED_TRACE(edit->Text().str());
        ASSERT_GT(edit->Text().Length(), 12);
        EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->cursorPosition(), 0);
    }
}

TEST_F(AttributesTest, LengthBeyondTheNumberRangeIsAnOverflow)
{
    const struct {
        const char* type;
        Pairs pairs;
    } cases[] = {
        // A finite value too large for the single-precision store.
        {"CIRCLE", {{" 40", "1e38"}}},
        // Results that are infinite or undefined already in double precision.
        {"CIRCLE", {{" 40", "1e308"}}},
        {"ARC", {{" 40", "1e308"}, {" 50", "45"}, {" 51", "45"}}},
        {"LINE", {{" 10", "1e308"}, {" 20", "0"}, {" 11", "-1e308"}, {" 21", "0"}}},
    };
    // Each case must give exactly the one overflow message, leave Edit18 empty and set no found
    // range. 2π × 1e38 ≈ 6.3e38 exceeds the largest float, about 3.4e38. The line's X difference
    // of 2e308 exceeds double range.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.pairs[0].second);
        messageBoxes.clear();
        FindOne(c.type, c.pairs, c.type);
        std::vector<std::string> shown;
        for (const MessageBoxShown& box : messageBoxes)
            shown.push_back(box.text);
        EXPECT_EQ(shown, std::vector<std::string>{"浮動小数点演算でオーバーフローしました"});
        EXPECT_EQ(Form1->Edit18->Text(), "");
        EXPECT_EQ(Form1->FFoundTop, 0);
    }
}
