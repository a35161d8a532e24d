#include <QStyle>
#include <QStyleOptionButton>

#include "SearchSupport.h"

namespace {

// Entities on the given layers after a LAYER table of the given records (name, colour, linetype).
DrawingBuilder Drawing(const std::vector<std::vector<std::string>>& table, const std::vector<std::string>& layers)
{
    DrawingBuilder d;
    if (!table.empty()) {
        d.Section("TABLES");
        d.LayerTable(table);
        d.EndSection();
    }
    d.Section("ENTITIES");
    for (const std::string& layer : layers)
        d.Entity("POINT", {{"  8", layer}});
    d.EndSection();
    d.Entity("EOF");
    return d;
}

} // namespace

class LayerPanelTest : public SearchTest {
protected:
    bool Open() const { return Form1->Panel4->Visible() && Form1->Panel5->Visible(); }
    bool Closed() const { return !Form1->Panel4->Visible() && !Form1->Panel5->Visible(); }

    // The checked colour button as 11..20, 0 for none, with the colour number label.
    std::pair<int, std::string> Colour() const
    {
        TRadioButton* const b[] = {Form1->RadioButton11, Form1->RadioButton12, Form1->RadioButton13,
                                   Form1->RadioButton14, Form1->RadioButton15, Form1->RadioButton16,
                                   Form1->RadioButton17, Form1->RadioButton18, Form1->RadioButton19,
                                   Form1->RadioButton20};
        int checked = 0;
        for (int k = 0; k < 10; ++k)
            if (b[k]->Checked())
                checked = checked == 0 ? 11 + k : -1;
        return {checked, Form1->Label23->Caption().str()};
    }

    // A click where the user sees the open panel: it lands on what lies under the disabled display.
    void ClickOnThePanel()
    {
        QWidget* client = Form1->ClientWidget();
        const QPoint centre(Form1->Panel4->Left() + Form1->Panel4->Width() / 2,
                            Form1->Panel4->Top() + Form1->Panel4->Height() / 2);
        QWidget* target = client->childAt(centre);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(client, centre));
    }
};

TEST_F(LayerPanelTest, OpensWithTheLayerAndFollowsEachHit)
{
    Load(Drawing({{"WALLS", "-7", "DASHED"}, {"DOORS", "30", "CONTINUOUS"}, {"WALLS", "1", "SECOND"},
                  {"GLASS", "256", "HIDDEN"}, {"FRAME", "0", "CENTER"}, {"PLAIN", "", "BORDER"}},
                 {"WALLS", "DOORS", "GLASS", "FRAME", "Walls", "PLAIN", "DOORS"}));
    TypeSearch("POINT");
    Top();
    Click(Form1->Edit11);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Status(), "");
    // The first of two records of one name; a layer that is off shows its colour.
    EXPECT_EQ(Form1->Edit7->Text(), "DASHED");
    EXPECT_EQ(Colour(), std::make_pair(17, std::string()));

    struct Hit {
        const char* linetype;
        std::pair<int, std::string> colour;
    };
    const Hit hits[] = {{"CONTINUOUS", {20, "色番号30"}},
                        {"HIDDEN", {18, ""}},
                        {"CENTER", {19, ""}},
                        {"", {0, ""}}, // case counts: not in the table
                        {"BORDER", {0, ""}}, // no colour
                        {"CONTINUOUS", {20, "色番号30"}}};
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.linetype);
        Next();
        EXPECT_TRUE(Open());
        EXPECT_EQ(Form1->Edit7->Text(), h.linetype);
        EXPECT_EQ(Colour(), h.colour);
    }

    Click(Form1->Edit11);
    EXPECT_TRUE(Closed());
    Click(Form1->Edit11);
    EXPECT_TRUE(Open());
    ClickOnThePanel();
    EXPECT_TRUE(Closed());

    // A new load closes it and unchecks its buttons.
    Click(Form1->Edit11);
    Load(Drawing({{"WALLS", "3", "DASHED"}}, {"WALLS"}), "next.dxf");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Colour().first, 0);
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(LayerPanelTest, RefusalsAndFaultsOfTheLayerTable)
{
    // Without a LAYER table.
    Load(Drawing({}, {"WALLS"}));
    Click(Form1->Edit11); // empty box: nothing
    EXPECT_TRUE(Closed());
    Form1->StatusBar1->SetSimpleText("kept");
    Click(Form1->Edit11);
    EXPECT_EQ(Status(), "kept");
    EXPECT_TRUE(beeps.empty());

    TypeSearch("POINT");
    Top();
    Click(Form1->Edit11);
    const std::string refusal = "レイヤーデータを変更したか又は読込ファイルにレイヤーテーブルがありません！";
    EXPECT_EQ(Status(), refusal);
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, "");
    EXPECT_TRUE(Closed());

    // A colour that is no integer: reported, the linetype shown, and the panel stays closed.
    Load(Drawing({{"WALLS", "red", "DASHED"}}, {"WALLS", "WALLS"}), "bad.dxf");
    TypeSearch("POINT");
    Top();
    ASSERT_EQ(messageBoxes.size(), 1u); // from the refresh the hit's layer ran; the hit was shown whole
    EXPECT_EQ(messageBoxes[0].text, "'red' は整数ではありません");
    EXPECT_EQ(Form1->FFoundTop, StartRow());
    Click(Form1->Edit11);
    ASSERT_EQ(messageBoxes.size(), 2u);
    EXPECT_EQ(Form1->Edit7->Text(), "DASHED");
    EXPECT_TRUE(Closed());
}

TEST_F(LayerPanelTest, CheckedColourButtonShowsItsCheckWhateverItsCaptionColour)
{
    const TColor captions[] = {clRed, clYellow, clLime, clAqua, clBlue, clFuchsia, clWhite};
    TRadioButton* const buttons[] = {Form1->RadioButton11, Form1->RadioButton12, Form1->RadioButton13,
                                     Form1->RadioButton14, Form1->RadioButton15, Form1->RadioButton16,
                                     Form1->RadioButton17};
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> layers;
    for (int n = 1; n <= 7; ++n) {
        layers.push_back("L" + std::to_string(n));
        table.push_back({layers.back(), std::to_string(n), "CONTINUOUS"});
    }
    Load(Drawing(table, layers));
    TypeSearch("POINT");
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k + 1);
        k == 0 ? Top() : Next();
        if (k == 0)
            Click(Form1->Edit11);
        ASSERT_TRUE(buttons[k]->Checked());
        QWidget* button = buttons[k]->Widget();
        EXPECT_EQ(button->palette().color(QPalette::WindowText), ToQColor(captions[k]));
        QStyleOptionButton option;
        option.initFrom(button);
        const QPoint dot = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
        EXPECT_LT(qGray(button->grab().toImage().pixel(dot)), 96);
    }
}
