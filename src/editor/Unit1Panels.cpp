// Which attribute panels show for a hit's type, and the rows of the geometry panel.
#include <vector>

#include "editor/Unit1.h"

namespace {

// One entry per hit type. ShowPanelsForType takes the first entry whose type matches exactly, and
// a type that is not listed leaves all three panels hidden.
struct PanelsOfType {
    const char* type;
    bool color;
    bool names;
    const char* kind; // geometry kind of Panel2; nullptr: no geometry panel
};

// An empty kind is not nullptr, so the geometry panel still shows, with none of its optional rows.
// For example, "3DFACE" shows Panel1, Panel3 and a bare Panel2, while "LINE" also shows the length
// row.
constexpr PanelsOfType kPanels[] = {
    {"LTYPE", false, true, nullptr},   {"LAYER", true, true, nullptr},     {"STYLE", false, true, nullptr},
    {"3DFACE", true, true, ""},        {"ARC", true, true, "circle"},      {"ATTDEF", true, true, ""},
    {"ATTRIB", true, true, ""},        {"CIRCLE", true, true, "circle"},   {"DIMENSION", true, true, ""},
    {"ELLIPSE", true, true, "ellipse"}, {"INSERT", true, true, "insert"},  {"LEADER", true, true, ""},
    {"LINE", true, true, "line"},      {"MLINE", true, true, nullptr},     {"MTEXT", true, true, ""},
    {"POINT", true, true, ""},         {"POLYLINE", true, true, "polyline"}, {"RAY", true, true, "line"},
    {"SHAPE", true, true, ""},         {"SOLID", true, true, ""},          {"SPLINE", true, true, ""},
    {"TEXT", true, true, ""},          {"TOLERANCE", true, true, ""},      {"TRACE", true, true, nullptr},
    {"VERTEX", true, true, ""},        {"VIEWPORT", true, true, ""},       {"XLINE", true, true, ""},
};

// The optional rows a geometry kind shows, and the extra row it moves into the length row's place.
struct GeometryRows {
    const char* kind;
    std::vector<TControl*> shown;
    TLabel* movedLabel;
    TEdit* movedEdit;
};

// The list is rebuilt on each call because its entries point at this form's controls.
std::vector<GeometryRows> GeometryKinds(TForm1* f)
{
    return {
        {"line", {f->Label9, f->Edit18}, nullptr, nullptr},
        {"circle", {f->Label9, f->Edit18, f->Label10, f->Edit19, f->Label11, f->Edit23, f->Edit24}, nullptr, nullptr},
        {"ellipse", {f->Label10, f->Edit19, f->Edit20, f->Label11, f->Edit23, f->Edit24, f->Label13, f->Edit26},
         f->Label13, f->Edit26},
        {"insert", {f->Label11, f->Edit23, f->Label14, f->Edit27}, f->Label14, f->Edit27},
        {"polyline", {f->Label12, f->Edit25}, f->Label12, f->Edit25},
    };
}

} // namespace

void ShowPanelsForType(TForm1* form, const AnsiString& type)
{
    // Hiding everything first keeps a previous hit's panels from staying up when the new type has
    // fewer panels or none.
    HideAttributePanels(form);
    for (const PanelsOfType& p : kPanels) {
        if (type != p.type)
            continue;
        if (p.color)
            ShowColorPanel(form);
        if (p.names)
            ShowNamesPanel(form);
        if (p.kind)
            ArrangeGeometryPanel(form, p.kind);
        return;
    }
}

void ArrangeGeometryPanel(TForm1* f, const AnsiString& kind)
{
    // Every optional row starts hidden, so rows of the previously shown kind do not linger. This
    // list must cover each control named in GeometryKinds.
    for (TControl* c : std::initializer_list<TControl*>{f->Label9, f->Edit18, f->Label10, f->Edit19, f->Edit20,
                                                         f->Label11, f->Edit23, f->Edit24, f->Label12, f->Edit25,
                                                         f->Label13, f->Edit26, f->Label14, f->Edit27})
        c->Hide();
    for (const GeometryRows& g : GeometryKinds(f)) {
        if (kind != g.kind)
            continue;
        for (TControl* c : g.shown)
            c->Show();
        // Panel2 is too short for the rows laid out below the angle row; they show in the length row's place.
        if (g.movedLabel) {
            // None of the kinds that move a row shows the length row itself, so the moved row
            // never overlaps it.
            g.movedLabel->SetTop(f->Label9->Top());
            g.movedEdit->SetTop(f->Edit18->Top());
        }
        break;
    }
    // Panel2 shows even when the kind matches no entry in GeometryKinds.
    f->Panel2->Show();
}

void ShowColorPanel(TForm1* form) { form->Panel1->Show(); }

void ShowNamesPanel(TForm1* form) { form->Panel3->Show(); }

void HideAttributePanels(TForm1* form)
{
    // Only visibility changes here; ClearAttributes is what empties the fields.
    form->Panel1->Hide();
    form->Panel2->Hide();
    form->Panel3->Hide();
}

void ClearAttributes(TForm1* f)
{
    // Edit21 and Edit22 are not in this list, so the range's line numbers survive clearing.
    for (TEdit* e : {f->Edit9, f->Edit10, f->Edit11, f->Edit12, f->Edit13, f->Edit14, f->Edit15, f->Edit16, f->Edit17,
                     f->Edit18, f->Edit19, f->Edit20, f->Edit23, f->Edit24, f->Edit25, f->Edit26, f->Edit27})
        e->SetText("");
    f->Label24->SetCaption("");
    // Unchecking every radio button leaves none selected until the next hit sets one.
    for (TRadioButton* b : {f->RadioButton1, f->RadioButton2, f->RadioButton3, f->RadioButton4, f->RadioButton5,
                            f->RadioButton6, f->RadioButton7, f->RadioButton8, f->RadioButton9, f->RadioButton10})
        b->SetChecked(false);
}
