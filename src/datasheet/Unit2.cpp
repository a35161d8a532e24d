/*
 * Builds the data sheet window in code: area frames with corner edits, a column of labelled
 * summary edits, a selector with five disabled check boxes, and five grids at one place.
 * FormCreate writes the grid headers and the count table's 34 row captions. It then lays the other
 * grids over StringGrid1 and fixes their column widths. The selector shows the grid at its index.
 * A double-click on the count table passes a type name to the main window's search and runs a
 * search there.
 */
#include "datasheet/Unit2.h"

#include <array>
#include <vector>

#include "editor/Unit1.h"
#include "windows/DialogFrame.h"

TForm2* Form2 = nullptr;

namespace {

// Auto-size is off, so the label keeps exactly the bounds given.
TLabel* FixedLabel(TParent* parent, const char* caption, int left, int top, int width, int height)
{
    auto* label = new TLabel(parent, caption);
    label->SetAutoSize(false);
    label->SetBounds(left, top, width, height);
    return label;
}

// An "X" or "Y" caption, or a corner's name: black and centred.
TLabel* CornerLabel(TParent* parent, const char* caption, int left, int top, int width, int height)
{
    // Font and alignment come after the bounds, on a label that already has its fixed size.
    TLabel* label = FixedLabel(parent, caption, left, top, width, height);
    label->SetFont(TFont{kGothic, 12, clBlack});
    label->SetAlignment(TAlignment::taCenter);
    return label;
}

// A white edit 17 pixels high at the given place, left out of the tab order.
TEdit* SheetEdit(TParent* parent, int left, int top, int width)
{
    auto* edit = new TEdit(parent);
    edit->SetBounds(left, top, width, 17);
    edit->SetColor(clWhite);
    edit->SetTabStop(false);
    return edit;
}

TStringGrid* SheetGrid(TParent* parent, int colCount)
{
    // Every grid starts with six rows and the same bounds, and cells can be edited. FormCreate
    // later moves the other grids to StringGrid1's place and sets each grid's width.
    auto* grid = new TStringGrid(parent, colCount, 6);
    grid->SetBounds(24, 296, 472, 120);
    grid->SetColor(clWhite);
    grid->SetFont(TFont{kGothic, 13, clNavy});
    grid->SetDefaultRowHeight(18);
    grid->SetTabStop(false);
    grid->SetColSizing(true);
    grid->SetEditing(true);
    return grid;
}

struct CountRow {
    const char* type;
    const char* description;
    const char* release;
};

// Rows 1 to 34 of the count table: the 32 types the scan counts, then the others and the totals.
constexpr std::array<CountRow, 34> kCountRows = {{
    {"3DFACE", "3D面", ""},
    {"3DSOLID", "3Dｿﾘｯﾄﾞ", "R13"},
    {"ARC", "円弧", ""},
    {"ATTDEF", "属性定義", ""},
    {"ATTRIB", "属性", ""},
    {"BODY", "ﾎﾞﾃﾞｨｰ", "R13"},
    {"CIRCLE", "円", ""},
    {"DIMENSION", "寸法図形", ""},
    {"ELLIPSE", "楕円", "R13"},
    {"INSERT", "図形挿入", "GX5"},
    {"LEADER", "引出線", "R13"},
    {"LINE", "直線", ""},
    {"MLINE", "複数線", "R13"},
    {"MTEXT", "複数行文字", "R13"},
    {"OLEFRAME", "OLEﾌﾚｰﾑ", "R13"},
    {"POINT", "点", ""},
    {"POLYLINE", "ﾎﾟﾘﾗｲﾝ", ""},
    {"RAY", "放射線", "R13"},
    {"REGION", "ﾘｰｼﾞｮﾝ", "R13"},
    {"SEQEND", "[ﾃﾞｰﾀ終了]", ""},
    {"SHAPE", "ｼｪｲﾌﾟ", ""},
    {"SOLID", "塗りつぶし", ""},
    {"SPLINE", "ｽﾌﾟﾗｲﾝ", "R13"},
    {"TEXT", "文字", ""},
    {"TOLERANCE", "幾何公差", "R13"},
    {"TRACE", "太線", ""},
    {"VERTEX", "[頂点]", ""},
    {"VIEWPORT", "ﾋﾞｭｰﾎﾟｰﾄ", ""},
    {"XLINE", "構築線", "R13"},
    {"LWPOLYLINE", "ﾗｲﾄｳｪｲﾄﾎﾟﾘﾗｲﾝ", "R14"},
    {"HATCH", "ﾊｯﾁﾝｸﾞ", "R14"},
    {"IMAGE", "ｲﾒｰｼﾞ", "R14"},
    {"その他", "", ""},
    {"合計", "", ""},
}};

struct GridLayout {
    TStringGrid* TForm2::*grid;
    std::vector<const char*> headers; // columns 1 and up
    std::vector<int> widths;          // from column 0
};

} // namespace

TForm2::TForm2(TApplication* owner) : TForm(owner)
{
    // The window is 513 by 440 pixels; the status bar below fills its bottom 19 pixels, from y
    // 421.
    DialogFrame(this, "ﾃﾞｰﾀｼｰﾄ", 513, 440, clSilver, TFormStyle::fsNormal);
    BuildAreaFrames();
    BuildLeftColumn();
    BuildSelector();
    BuildGrids();
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetBounds(0, 421, 513, 19);
    // FormCreate is tied to OnCreate after every control exists, since it writes into all five
    // grids.
    OnCreate = Handler(this, &TForm2::FormCreate);
}

void TForm2::BuildAreaFrames()
{
    // The two frames only surround the corner edits placed over them; no edit is created inside a
    // frame.
    GroupBox1 = new TGroupBox(this, "図形area");
    GroupBox1->SetBounds(72, 40, 105, 81);
    GroupBox1->SetFontColor(clBlack);
    GroupBox2 = new TGroupBox(this, "図面area");
    GroupBox2->SetBounds(312, 40, 129, 97);
    GroupBox2->SetFontColor(clBlack);
    Edit8 = SheetEdit(this, 132, 24, 45);
    Edit9 = SheetEdit(this, 180, 24, 45);
    Edit6 = SheetEdit(this, 24, 125, 45);
    Edit7 = SheetEdit(this, 72, 125, 45);
    Edit4 = SheetEdit(this, 396, 24, 45);
    Edit5 = SheetEdit(this, 444, 24, 45);
    Edit2 = SheetEdit(this, 265, 141, 45);
    Edit3 = SheetEdit(this, 312, 141, 45);
    // The captions after the edits, so that a caption taller than its place stays readable over them.
    Label5 = CornerLabel(this, "EXTMAX", 181, 44, 45, 12);
    Label17 = CornerLabel(this, "X", 132, 11, 45, 12);
    Label18 = CornerLabel(this, "Y", 180, 11, 45, 12);
    Label4 = CornerLabel(this, "EXTMIN", 24, 112, 45, 12);
    Label15 = CornerLabel(this, "X", 24, 145, 45, 12);
    Label16 = CornerLabel(this, "Y", 72, 145, 45, 12);
    Label3 = CornerLabel(this, "LIMMAX", 446, 44, 43, 17);
    Label13 = CornerLabel(this, "X", 396, 11, 45, 12);
    Label14 = CornerLabel(this, "Y", 444, 11, 45, 12);
    Label2 = CornerLabel(this, "LIMMIN", 265, 128, 42, 17);
    Label11 = CornerLabel(this, "X", 264, 162, 45, 12);
    Label12 = CornerLabel(this, "Y", 312, 162, 45, 12);
}

void TForm2::BuildLeftColumn()
{
    struct Row {
        TLabel* TForm2::*label;
        TEdit* TForm2::*edit;
        const char* caption;
    };
    const Row rows[] = {
        {&TForm2::Label1, &TForm2::Edit1, "ﾊﾞｰｼﾞｮﾝ"}, {&TForm2::Label6, &TForm2::Edit10, "LTSCALE"},
        {&TForm2::Label8, &TForm2::Edit12, "線種数"},  {&TForm2::Label7, &TForm2::Edit11, "画層数"},
        {&TForm2::Label9, &TForm2::Edit13, "ｽﾀｲﾙ数"},  {&TForm2::Label10, &TForm2::Edit14, "ﾌﾞﾛｯｸ数"},
    };
    // Six rows, 20 pixels apart from y 168; each label sits 3 pixels below its edit's top, so the
    // last pair (Label10 and Edit14) starts at 268.
    int top = 168;
    for (const Row& row : rows) {
        TLabel* label = FixedLabel(this, row.caption, 24, top + 3, 42, 17);
        label->SetFont(TFont{kGothic, 12, clNavy});
        // The member pointers let one loop set both the label field and the edit field of each
        // row.
        this->*row.label = label;
        TEdit* edit = SheetEdit(this, 72, top, 97);
        edit->SetFontColor(clNavy);
        this->*row.edit = edit;
        top += 20;
    }
}

void TForm2::BuildSelector()
{
    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetBounds(342, 184, 147, 97);
    RadioGroup1->SetFontColor(clNavy);
    // The item order matches the grid order in RadioGroup1Click: line types (StringGrid2), layers
    // (StringGrid1), styles, blocks, then counts.
    RadioGroup1->SetItems({"線　種", "画　層（レイヤー）", "フォントスタイル", "ブロック", "図形別要素数"});
    // Item 0 selects StringGrid2, the one grid BuildGrids leaves visible.
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->OnClick = Handler(this, &TForm2::RadioGroup1Click);
    std::array<TCheckBox**, 5> boxes = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        auto* box = new TCheckBox(this);
        // Box i sits beside item i of the selector, 16 pixels apart from y 196. The boxes are
        // disabled, so only the code sets them: ReadEntry ticks them and ResetDataSheet clears
        // them.
        box->SetBounds(465, 196 + 16 * static_cast<int>(i), 20, 17);
        box->SetEnabled(false);
        *boxes[i] = box;
    }
}

void TForm2::BuildGrids()
{
    StringGrid1 = SheetGrid(this, 5);
    StringGrid2 = SheetGrid(this, 3);
    StringGrid3 = SheetGrid(this, 4);
    StringGrid7 = SheetGrid(this, 3);
    StringGrid8 = SheetGrid(this, 5);
    StringGrid8->SetHint("図形要素がある行をダブルクリックすると該当する行を検索します。（BLOCKS,ENTITIES区別あり）");
    StringGrid8->OnDblClick = Handler(this, &TForm2::StringGrid8DblClick);
    // StringGrid2 is not hidden, so it shows with the selector's first item.
    for (TStringGrid* grid : {StringGrid1, StringGrid3, StringGrid7, StringGrid8})
        grid->Hide();
}

void TForm2::FormCreate(TObject*)
{
    const GridLayout layouts[] = {
        {&TForm2::StringGrid1, {"画層", "状態", "線色", "線種名"}, {64, 160, 32, 72, 120}},
        {&TForm2::StringGrid2, {"線種名", "線種説明"}, {64, 160, 128}},
        {&TForm2::StringGrid3, {"字体名", "第1ﾌｫﾝﾄﾌｧｲﾙ名", "第2ﾌｫﾝﾄﾌｧｲﾙ名"}, {64, 160, 112, 112}},
        {&TForm2::StringGrid7, {"複合図形名", "標準ﾌﾗｸﾞ"}, {64, 160, 128}},
        {&TForm2::StringGrid8, {"BLOCKS", "ENTITIES", "説明", "Ver"}, {72, 64, 64, 124, 122}},
    };
    // Headers start at column 1; the row-number column 0 keeps an empty header.
    for (const GridLayout& layout : layouts)
        for (std::size_t c = 0; c < layout.headers.size(); ++c)
            (this->*layout.grid)->SetCell(static_cast<int>(c) + 1, 0, layout.headers[c]);
    // Row i+1 gets type, description and release. The last two rows are captioned for the other
    // types and the totals that FillEntityCounts writes.
    for (std::size_t i = 0; i < kCountRows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        StringGrid8->SetCell(0, row, kCountRows[i].type);
        StringGrid8->SetCell(3, row, kCountRows[i].description);
        StringGrid8->SetCell(4, row, kCountRows[i].release);
    }
    // Every grid is moved to StringGrid1's place, so only the one shown by the selector is seen
    // there.
    for (TStringGrid* grid : {StringGrid2, StringGrid3, StringGrid7, StringGrid8}) {
        grid->SetTop(StringGrid1->Top());
        grid->SetLeft(StringGrid1->Left());
    }
    for (const GridLayout& layout : layouts) {
        TStringGrid* grid = this->*layout.grid;
        // Widths are set from column 0. Each grid is then given the same 472-pixel width, whatever
        // its columns add up to.
        for (std::size_t c = 0; c < layout.widths.size(); ++c)
            grid->SetColWidth(static_cast<int>(c), layout.widths[c]);
        grid->SetWidth(472);
    }
}

void TForm2::RadioGroup1Click(TObject*)
{
    const std::array<TStringGrid*, 5> grids = {StringGrid2, StringGrid1, StringGrid3, StringGrid7, StringGrid8};
    for (TStringGrid* grid : grids)
        grid->Hide();
    const int chosen = RadioGroup1->ItemIndex();
    // An index outside the five items, such as -1 for no choice, leaves every grid hidden.
    if (chosen >= 0 && chosen < static_cast<int>(grids.size()))
        grids[static_cast<std::size_t>(chosen)]->Show();
}

void TForm2::StringGrid8DblClick(TObject*)
{
    // The action comes from the selected cell: its row gives the type and the counts, and its
    // column gives the section.
    const int row = StringGrid8->Row();
    const int blocks = StrToInt(StringGrid8->Cells(1, row));
    const int entities = StrToInt(StringGrid8->Cells(2, row));
    // Edit2 takes the row's type name even when no search follows.
    Form1->Edit2->SetText(StringGrid8->Cells(0, row));
    const int col = StringGrid8->Col();
    // Column 1 with a block count above zero picks BitBtn8Click, and column 2 with an entity count
    // above zero picks BitBtn9Click. Any other cell, or a zero count, does nothing.
    void (TForm1::*jump)(TObject*) = col == 1 && blocks > 0     ? &TForm1::BitBtn8Click
                                     : col == 2 && entities > 0 ? &TForm1::BitBtn9Click
                                                                : nullptr;
    if (!jump)
        return;
    // The sheet closes before the main window acts; the chosen handler then runs, followed by
    // BitBtn3Click, with the type name already in Edit2.
    Close();
    (Form1->*jump)(Form1);
    Form1->BitBtn3Click(Form1);
}
