/*
 * Checks how Form1's attribute panels follow an entity type: ShowPanelsForType chooses which of
 * Panel1, Panel3 and Panel2 show and which optional geometry rows, ArrangeGeometryPanel moves a
 * kind's extra row up into the length row's position, and ClearAttributes and HideAttributePanels
 * empty and hide the displays. Each helper is called as a free function on Form1, and visibility
 * and positions are read back through the controls.
 */
#include <map>
#include <set>

#include "FormsFixture.h"

class PanelsTest : public FormsTest {
protected:
    // The optional rows of the geometry panel, by control name.
    std::map<std::string, TControl*> OptionalRows() const
    {
        TForm1* f = Form1;
        // Keyed by name so VisibleRows yields a sorted set that compares directly with each case's
        // expected rows.
        return {{"Label9", f->Label9},   {"Edit18", f->Edit18},   {"Label10", f->Label10}, {"Edit19", f->Edit19},
                {"Edit20", f->Edit20},   {"Label11", f->Label11}, {"Edit23", f->Edit23},   {"Edit24", f->Edit24},
                {"Label12", f->Label12}, {"Edit25", f->Edit25},   {"Label13", f->Label13}, {"Edit26", f->Edit26},
                {"Label14", f->Label14}, {"Edit27", f->Edit27}};
    }

    std::set<std::string> VisibleRows() const
    {
        std::set<std::string> names;
        for (const auto& [name, control] : OptionalRows())
            if (control->Visible())
                names.insert(name);
        return names;
    }
};

TEST_F(PanelsTest, TypeDecidesPanelsAndGeometryRows)
{
    const std::set<std::string> lengthRow = {"Label9", "Edit18"};
    struct Case {
        const char* type;
        bool color, names, geometry;
        std::set<std::string> rows;
    };
    // Matching is exact: lowercase "line" and the empty type show no panel at all.
    const Case cases[] = {
        {"LINE", true, true, true, lengthRow},
        {"RAY", true, true, true, lengthRow},
        {"CIRCLE", true, true, true, {"Label9", "Edit18", "Label10", "Edit19", "Label11", "Edit23", "Edit24"}},
        {"ARC", true, true, true, {"Label9", "Edit18", "Label10", "Edit19", "Label11", "Edit23", "Edit24"}},
        {"ELLIPSE", true, true, true,
         {"Label10", "Edit19", "Edit20", "Label11", "Edit23", "Edit24", "Label13", "Edit26"}},
        {"INSERT", true, true, true, {"Label11", "Edit23", "Label14", "Edit27"}},
        {"POLYLINE", true, true, true, {"Label12", "Edit25"}},
        {"TEXT", true, true, true, {}},
        {"3DFACE", true, true, true, {}},
        {"XLINE", true, true, true, {}},
        {"LAYER", true, true, false, {}},
        {"LTYPE", false, true, false, {}},
        {"STYLE", false, true, false, {}},
        {"MLINE", true, true, false, {}},
        {"TRACE", true, true, false, {}},
        {"3DSOLID", false, false, false, {}},
        {"OLE1FRAME", false, false, false, {}},
        {"LWPOLYLINE", false, false, false, {}},
        {"HATCH", false, false, false, {}},
        {"line", false, false, false, {}},
        {"", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Every case follows a hit that shows all three panels with other rows.
        ShowPanelsForType(Form1, "ELLIPSE");
        ShowPanelsForType(Form1, c.type);
        EXPECT_EQ(Form1->Panel1->Visible(), c.color);
        EXPECT_EQ(Form1->Panel3->Visible(), c.names);
        EXPECT_EQ(Form1->Panel2->Visible(), c.geometry);
        // Rows are checked only when the geometry panel shows.
        if (c.geometry)
            EXPECT_EQ(VisibleRows(), c.rows);
    }
}

TEST_F(PanelsTest, ExtraRowsMoveIntoTheLengthRow)
{
    struct Case {
        const char* kind;
        TLabel* label;
        TEdit* edit;
    };
    const Case cases[] = {{"ellipse", Form1->Label13, Form1->Edit26},
                          {"insert", Form1->Label14, Form1->Edit27},
                          {"polyline", Form1->Label12, Form1->Edit25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ArrangeGeometryPanel(Form1, c.kind);
        // The moved label sits at 84 and its edit at 80, and Label9 is hidden because the moved
        // row takes its place.
        EXPECT_EQ(c.label->Top(), 84);
        EXPECT_EQ(c.edit->Top(), 80);
        EXPECT_TRUE(c.label->Visible());
        EXPECT_FALSE(Form1->Label9->Visible());
    }
    // Moved rows keep their place; only the current kind's row shows there.
    ArrangeGeometryPanel(Form1, "line");
    EXPECT_EQ(VisibleRows(), (std::set<std::string>{"Label9", "Edit18"}));
    // Returning to a line leaves the moved label at 84; only its visibility changed.
    EXPECT_EQ(Form1->Label13->Top(), 84);
}

TEST_F(PanelsTest, ClearingEmptiesEveryDisplayAndLeavesPanelsShown)
{
    TForm1* f = Form1;
    const std::vector<TEdit*> edits = {f->Edit9,  f->Edit10, f->Edit11, f->Edit12, f->Edit13, f->Edit14,
                                       f->Edit15, f->Edit16, f->Edit17, f->Edit18, f->Edit19, f->Edit20,
                                       f->Edit23, f->Edit24, f->Edit25, f->Edit26, f->Edit27};
    for (TEdit* edit : edits)
        edit->SetText("1.5");
    // One radio button and a colour caption are set so the clearing has something to undo.
    f->RadioButton10->SetChecked(true);
    f->Label24->SetCaption("色番号12");
    ShowPanelsForType(f, "LINE");

    ClearAttributes(f);

    for (TEdit* edit : edits)
        EXPECT_TRUE(edit->Text().IsEmpty());
    EXPECT_TRUE(f->Label24->Caption().IsEmpty());
    for (TRadioButton* b : {f->RadioButton1, f->RadioButton2, f->RadioButton3, f->RadioButton4, f->RadioButton5,
                            f->RadioButton6, f->RadioButton7, f->RadioButton8, f->RadioButton9, f->RadioButton10})
        EXPECT_FALSE(b->Checked());
    // Clearing leaves the panels LINE showed visible; only HideAttributePanels hides them.
    EXPECT_TRUE(f->Panel1->Visible() && f->Panel2->Visible() && f->Panel3->Visible());

    HideAttributePanels(f);
    EXPECT_FALSE(f->Panel1->Visible() || f->Panel2->Visible() || f->Panel3->Visible());
}
