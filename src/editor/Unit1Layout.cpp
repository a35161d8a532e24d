// The main window's controls, places, captions, colours and event bindings.
#include "editor/Unit1.h"

namespace {

TFont Font(const char* face, int height, TColor color) { return TFont{face, height, color}; }

// Builds the value fields of the attribute and layer panels: each one is read-only and skipped by
// Tab, so a panel shows values without taking typing or focus, and each is 20 pixels high whatever
// width the caller gives.
TEdit* DisplayEdit(TParent* parent, int left, int top, int width)
{
    auto* edit = new TEdit(parent);
    edit->SetBounds(left, top, width, 20);
    edit->SetReadOnly(true);
    edit->SetTabStop(false);
    edit->SetColor(clLightGrey);
    return edit;
}

// Only the position is set; the label keeps whatever size its caption gives it.
TLabel* PlacedLabel(TParent* parent, const AnsiString& caption, int left, int top)
{
    auto* label = new TLabel(parent, caption);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

// Ten colour buttons in two columns of five, as both colour panels show them.
void ColorButtons(TParent* panel, std::array<TRadioButton**, 10> fields)
{
    // captions[i], colors[i] and fields[i] go together, so a caller must list its ten fields in
    // caption order; the last three captions all get clBlack.
    static const char* const captions[10] = {"1 RED　", "2 YELLOW", "3 GREEN", "4 CYAN",  "5 BLUE",
                                             "6 MAZENTA", "7 WHITE", "BYLAYER", "BYBLOCK", "その他"};
    static const TColor colors[10] = {clRed, clYellow, clLime, clAqua, clBlue, clFuchsia, clWhite, clBlack, clBlack, clBlack};
    // Buttons 0 to 4 fill the left column at x 16 and buttons 5 to 9 the right one at x 96, each
    // 16 pixels below the last: button 7, for example, lands at left 96 and top 8 + 16 * 2 = 40.
    for (int i = 0; i < 10; ++i) {
        auto* button = new TRadioButton(panel, captions[i]);
        button->SetBounds(i < 5 ? 16 : 96, 8 + 16 * (i % 5), 75, 17);
        button->SetFontColor(colors[i]);
        *fields[static_cast<std::size_t>(i)] = button;
    }
}

// Shared by the open and the save dialog, so both list the same two choices in the same order.
const char* const kOpenFilter = "DXFﾌｧｲﾙ(*.DXF)|*.DXF|全てのﾌｧｲﾙ(*.*)|*.*";

} // namespace

// Lays out the whole main window in one pass: the Build steps create their controls and bind their
// handlers before the status bar and the dialogs are made, and the creation and close-query
// handlers are bound last. The client height of 493 is what the status bar needs to sit flush at
// the bottom: 474 + 19 = 493.
void TForm1::BuildLayout()
{
    SetCaption("MERVO");
    SetColor(clSilver);
    SetFont(Font(kGothic, 12, clPurple));
    SetPosition(TPosition::poScreenCenter);
    SetMaximizeBox(false);
    SetClientSize(736, 493);
    BuildMenu();
    BuildRangeAndGrid();
    BuildLoadSettings();
    BuildAttributePanels();
    BuildButtonBlock();
    BuildSearchControls();
    BuildLayerPanel();
    BuildHiddenState();

    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetBounds(0, 474, 736, 19);
    StatusBar1->SetFontColor(clBlack);

    OpenDialog1 = Own(new TOpenDialog);
    OpenDialog1->DefaultExt = "DXF";
    OpenDialog1->Filter = kOpenFilter;
    SaveDialog1 = Own(new TSaveDialog);
    SaveDialog1->DefaultExt = ".dxf";
    SaveDialog1->Filter = kOpenFilter;
    SaveDialog1->OverwritePrompt = true;
    // Pages run from 1 to 999, printing a selection is offered and typing page numbers is not.
    PrintDialog1 = Own(new TPrintDialog);
    PrintDialog1->MinPage = 1;
    PrintDialog1->MaxPage = 999;
    PrintDialog1->AllowSelection = true;
    PrintDialog1->AllowPageNums = false;

    OnCreate = Handler(this, &TForm1::FormCreate);
    // The close query hands canClose by reference, so it is bound through a lambda that forwards
    // both arguments and lets FormCloseQuery refuse the close.
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

void TForm1::BuildMenu()
{
    MainMenu1 = Own(new TMainMenu);
    const auto top = [&](const char* caption) { return MainMenu1->Add(std::make_unique<TMenuItem>(caption)); };
    // A null handler leaves OnClick unset, which is how separators and the Cut and Paste items are
    // made; a key of 0 gives the item no shortcut.
    const auto item = [&](TMenuItem* parent, const char* caption, void (TForm1::*handler)(TObject*),
                          TShortCut key = 0) {
        TMenuItem* added = parent->Add(std::make_unique<TMenuItem>(caption, key));
        if (handler)
            added->OnClick = Handler(this, handler);
        return added;
    };
    const auto separator = [&](TMenuItem* parent) { return item(parent, "-", nullptr); };
    // Each shortcut below is this modifier combined with a Qt key code by bitwise or.
    const int ctrl = Qt::CTRL;

    File1 = top("ﾌｧｲﾙ(&F)");
    Open1 = item(File1, "開く(&O)...", &TForm1::Open1Click);
    N3 = separator(File1);
    Open2 = item(File1, "HEADER", &TForm1::Open2Click);
    Open3 = item(File1, "CLASSES", &TForm1::Open3Click);
    Open4 = item(File1, "TABLES", &TForm1::Open4Click);
    Open5 = item(File1, "BLOCKS", &TForm1::Open5Click);
    Open6 = item(File1, "ENTITIES", &TForm1::Open6Click);
    Open7 = item(File1, "OBJECTS", &TForm1::Open7Click);
    N5 = separator(File1);
    Save1 = item(File1, "上書き保存(&S)", &TForm1::Save1Click);
    SaveAs1 = item(File1, "名前をつけて保存(&A)", &TForm1::SaveAs1Click);
    Print1 = item(File1, "印刷(&P)...", &TForm1::Print1Click);
    N2 = separator(File1);
    Exit1 = item(File1, "終了(&X)", &TForm1::Exit1Click);
    // Open1 and ds1 start checked; the other items of their menus start unchecked.
    Open1->SetChecked(true);

    Edit8 = top("編集(&E)");
    Undo1 = item(Edit8, "元に戻す(&U)", &TForm1::Undo1Click, ctrl | Qt::Key_Z);
    N4 = separator(Edit8);
    Cut1 = item(Edit8, "切り取り(&T)", nullptr, ctrl | Qt::Key_X);
    Copy1 = item(Edit8, "ｺﾋﾟｰ(&C)", &TForm1::Copy1Click, ctrl | Qt::Key_C);
    Paste1 = item(Edit8, "貼り付け", nullptr, ctrl | Qt::Key_V);
    Insert1 = item(Edit8, "挿入(&I)", &TForm1::Insert1Click, ctrl | Qt::Key_I);
    Delete1 = item(Edit8, "削除(&D)", &TForm1::Delete1Click, ctrl | Qt::Key_D);
    Delete2 = item(Edit8, "削除ﾏｰｸ", &TForm1::Delete2Click);
    Delete3 = item(Edit8, "一括削除ﾏｰｸ", &TForm1::Delete3Click);
    N9 = separator(Edit8);
    K2 = item(Edit8, "履歴", &TForm1::K2Click);
    // These three items stay in the menu but out of sight, shortcuts included.
    Cut1->SetVisible(false);
    Copy1->SetVisible(false);
    Paste1->SetVisible(false);

    K3 = top("検索指定");
    ds1 = item(K3, "ﾃｰﾌﾞﾙ、図形ﾃﾞｰﾀ検索", &TForm1::ds1Click);
    ds2 = item(K3, "無指定図形ﾃﾞｰﾀ検索", &TForm1::ds2Click);
    ds3 = item(K3, "テキスト検索", &TForm1::ds3Click);
    ds1->SetChecked(true);

    Option1 = top("ｵﾌﾟｼｮﾝ");
    Lcheck = item(Option1, "長さチェック", &TForm1::LcheckClick);

    Help1 = top("ﾍﾙﾌﾟ(&H)");
    K1 = item(Help1, "入力ﾌｧｲﾙ名", &TForm1::K1Click);
    Contents1 = item(Help1, "Section範囲", &TForm1::Contents1Click);
    KSectionTable1 = item(Help1, "Section/Table確認", &TForm1::KSectionTable1Click);
    N6 = item(Help1, "データシート", &TForm1::N6Click);
    N7 = separator(Help1);
    Commands1 = item(Help1, "機能(&M)", &TForm1::Commands1Click);
    Tutorial1 = item(Help1, "説明(&T)", &TForm1::Tutorial1Click);
    About1 = item(Help1, "ﾊﾞｰｼﾞｮﾝ情報(&A)...", &TForm1::About1Click);

    SetMenu(MainMenu1);
}

void TForm1::BuildRangeAndGrid()
{
    Bevel2 = new TBevel(this, TBevelShape::bsTopLine, TBevelStyle::bsLowered);
    Bevel2->SetBounds(0, 0, 736, 5);

    // Two columns put " Top" and " End" side by side; its click runs RadioGroup1Click, and
    // FinishRows selects Top after a load with lines and clears the choice after an empty one.
    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetBounds(24, 16, 297, 35);
    RadioGroup1->SetFontColor(clNavy);
    RadioGroup1->SetColumns(2);
    RadioGroup1->SetItems({" Top", " End"});
    RadioGroup1->OnClick = Handler(this, &TForm1::RadioGroup1Click);

    // The two edits differ only in their left edge; writing through the field pointer fills Edit21
    // and Edit22 themselves.
    for (auto [field, left] : {std::pair{&Edit21, 90}, std::pair{&Edit22, 234}}) {
        auto* edit = new TEdit(this);
        edit->SetBounds(left, 27, 60, 18);
        edit->SetColor(clLightGrey);
        edit->SetFontColor(clNavy);
        edit->SetTabStop(false);
        *field = edit;
    }

    // Two columns and 21 rows, a header row and 20 rows for lines: column 0 holds the numbers and
    // column 1 the line text, and FinishRows pads the grid back to 21 rows whenever a load leaves
    // fewer.
    StringGrid1 = new TStringGrid(this, 2, 21);
    StringGrid1->SetBounds(24, 64, 297, 405);
    StringGrid1->SetColor(clWhite);
    StringGrid1->SetFont(Font(kGothic, 12, clNavy));
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetEditing(true);
    // Rows below the lines are never saved, so they take no typing.
    StringGrid1->OnCanEditRow = [this](int row) { return row <= DataRowCount(this); };
    StringGrid1->OnClick = Handler(this, &TForm1::StringGrid1Click);
    StringGrid1->OnDblClick = Handler(this, &TForm1::StringGrid1DblClick);
}

void TForm1::BuildLoadSettings()
{
    // LineLimit converts this box's text to an integer before a load changes anything, so whatever
    // is typed here, number or not, decides how many lines a load stores; 10000 is the starting
    // limit.
    Label15 = PlacedLabel(this, "Max Line", 340, 14);
    Label15->SetFontColor(clBlack);
    ComboBox2 = new TComboBox(this);
    ComboBox2->SetBounds(336, 26, 65, 20);
    ComboBox2->SetColor(clWhite);
    ComboBox2->SetFontColor(clBlack);
    ComboBox2->Items.Assign({"5000", "10000", "15000", "20000", "25000", "30000"});
    ComboBox2->SetText("10000");
    ComboBox2->OnExit = Handler(this, &TForm1::ComboBox2Exit);

    // The length label and its box start hidden, and nothing in this layout shows them.
    Label22 = PlacedLabel(this, "指定長さ", 440, 14);
    Label22->SetFontColor(clBlack);
    Label22->Hide();
    ComboBox3 = new TComboBox(this);
    ComboBox3->SetBounds(440, 26, 65, 20);
    ComboBox3->SetFontColor(clBlack);
    ComboBox3->Items.Assign({"0.1", "0.01", "0.001", "0.0001"});
    ComboBox3->SetText("0.01");
    ComboBox3->Hide();
    ComboBox3->OnExit = Handler(this, &TForm1::ComboBox3Exit);
}

void TForm1::BuildAttributePanels()
{
    // Disabled, so its colour buttons can show a colour but cannot be changed by the user; it also
    // starts hidden.
    Panel1 = new TPanel(this);
    Panel1->SetBounds(328, 85, 185, 107);
    Panel1->SetColor(clSilver);
    ColorButtons(Panel1, {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5, &RadioButton6,
                          &RadioButton7, &RadioButton8, &RadioButton9, &RadioButton10});
    Label24 = PlacedLabel(Panel1, "色番号", 96, 90);
    Panel1->SetEnabled(false);
    Panel1->Hide();

    Panel3 = new TPanel(this);
    Panel3->SetBounds(328, 200, 185, 85);
    Panel3->SetColor(clSilver);
    Label3 = PlacedLabel(Panel3, "線種", 8, 12);
    Edit9 = DisplayEdit(Panel3, 40, 8, 133);
    Label4 = PlacedLabel(Panel3, "字体", 8, 36);
    Edit10 = DisplayEdit(Panel3, 40, 32, 133);
    Label5 = PlacedLabel(Panel3, "画層", 8, 60);
    // Changing this field reruns Edit11Change, which looks the layer up in ListBox1 and shows its
    // linetype and colour; clicking it shows or hides the layer panels.
    Edit11 = DisplayEdit(Panel3, 40, 56, 133);
    Edit11->SetHint("クリック→画層情報表示");
    Edit11->OnChange = Handler(this, &TForm1::Edit11Change);
    Edit11->OnClick = Handler(this, &TForm1::Edit11Click);
    Panel3->Hide();

    Panel2 = new TPanel(this);
    Panel2->SetBounds(328, 293, 185, 200);
    Panel2->SetColor(clSilver);
    // A row with a null right field gets one value field instead of two; each label sits 4 pixels
    // below the top of its fields.
    struct Row {
        TLabel** label;
        const char* caption;
        int labelTop;
        TEdit** left;
        TEdit** right;
        int editTop;
    };
    const Row rows[] = {
        {&Label6, "Ｘ", 12, &Edit12, &Edit15, 8},       {&Label7, "Ｙ", 36, &Edit13, &Edit16, 32},
        {&Label8, "Ｚ", 60, &Edit14, &Edit17, 56},      {&Label9, "長さ", 84, &Edit18, nullptr, 80},
        {&Label10, "半径", 108, &Edit19, &Edit20, 104}, {&Label11, "角度", 132, &Edit23, &Edit24, 128},
        {&Label12, "頂点数", 164, &Edit25, nullptr, 160}, {&Label13, "比率", 172, &Edit26, nullptr, 168},
        {&Label14, "属性数", 180, &Edit27, nullptr, 176},
    };
    for (const Row& row : rows) {
        *row.label = PlacedLabel(Panel2, row.caption, 4, row.labelTop);
        *row.left = DisplayEdit(Panel2, 40, row.editTop, 65);
        if (row.right)
            *row.right = DisplayEdit(Panel2, 108, row.editTop, 65);
    }
    Panel2->Hide();
}

void TForm1::BuildButtonBlock()
{
    // ResetForLoad writes the same placeholder text back, so the two strings must stay equal for
    // the box to look unchosen after a load.
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetBounds(520, 64, 193, 21);
    ComboBox1->SetColor(RGB(245, 245, 245));
    ComboBox1->SetFont(Font(kGothic, 13, clPurple));
    // Shows 29 of the 32 entries at once; the rest scroll.
    ComboBox1->SetDropDownCount(29);
    ComboBox1->Items.Assign({"3DFACE     ３Ｄ面",     "3DSOLID    ３Ｄｿﾘｯﾄﾞ",      "ARC        円弧　",
                             "ATTDEF     属性定義",   "ATTRIB     属性",            "BODY       ﾎﾞﾃﾞｨｰ",
                             "CIRCLE     円",         "DIMENSION  寸法図形",        "ELLIPSE    楕円",
                             "INSERT     図形挿入",   "LEADER     引出線",          "LINE       直線",
                             "MLINE      複数線",     "MTEXT      複数行文字",      "OLEFRAME   OLEﾌﾚｰﾑ",
                             "POINT      点",         "POLYLINE   ﾎﾟﾘﾗｲﾝ",          "RAY        放射線",
                             "REGION     ﾘｰｼﾞｮﾝ",     "SEQEND     [ﾃﾞｰﾀ終了]",      "SHAPE      ｼｪｲﾌﾟ",
                             "SOLID      塗りつぶし", "SPLINE     ｽﾌﾟﾗｲﾝ",          "TEXT       文字",
                             "TOLERANCE  幾何公差",   "TRACE      太線",            "VERTEX     [頂点]",
                             "VIEWPORT   ﾋﾞｭｰﾎﾟｰﾄ",   "XLINE      構築線",          "LWPOLYLINE ﾗｲﾄｳｪｲﾄﾎﾟﾘﾗｲﾝ ",
                             "HATCH      ﾊｯﾁﾝｸﾞ",     "IMAGE      ｲﾒｰｼﾞ"});
    ComboBox1->SetText("       図形要素指定");
    ComboBox1->OnChange = Handler(this, &TForm1::ComboBox1Change);
    ComboBox1->OnExit = Handler(this, &TForm1::ComboBox1Exit);

    // Caption colours sort the buttons into three groups: the structure words, the six section
    // names and the table names.
    constexpr TColor word = clWhite, section = clNavy, table = clDarkMagenta;
    struct Button {
        TBitBtn** field;
        const char* caption;
        int column, row;
        TColor color;
        void (TForm1::*click)(TObject*);
    };
    // Column and row place each button on a grid: BitBtn14, at column 1 and row 3, goes to left
    // 520 + 64 = 584 and top 96 + 72 = 168. BitBtn22 and BitBtn23 get no caption and no click
    // handler.
    const Button buttons[] = {
        {&BitBtn0, "SECTION", 0, 0, word, &TForm1::BitBtn0Click},
        {&BitBtn5, "HEADER", 0, 1, section, &TForm1::BitBtn5Click},
        {&BitBtn6, "CLASSES", 0, 2, section, &TForm1::BitBtn6Click},
        {&BitBtn7, "TABLES", 0, 3, section, &TForm1::BitBtn7Click},
        {&BitBtn8, "BLOCKS", 0, 4, section, &TForm1::BitBtn8Click},
        {&BitBtn9, "ENTITIES", 0, 5, section, &TForm1::BitBtn9Click},
        {&BitBtn10, "OBJECTS", 0, 6, section, &TForm1::BitBtn10Click},
        {&BitBtn11, "TABLE", 1, 0, word, &TForm1::BitBtn11Click},
        {&BitBtn12, "VPORT", 1, 1, table, &TForm1::BitBtn12Click},
        {&BitBtn13, "LTYPE", 1, 2, table, &TForm1::BitBtn13Click},
        {&BitBtn14, "LAYER", 1, 3, table, &TForm1::BitBtn14Click},
        {&BitBtn15, "STYLE", 1, 4, table, &TForm1::BitBtn15Click},
        {&BitBtn16, "VIEW", 1, 5, table, &TForm1::BitBtn16Click},
        {&BitBtn17, "UCS", 1, 6, table, &TForm1::BitBtn17Click},
        {&BitBtn18, "ENDTAB", 2, 0, word, &TForm1::BitBtn18Click},
        {&BitBtn19, "APPID", 2, 1, table, &TForm1::BitBtn19Click},
        {&BitBtn20, "DIMSTYLE", 2, 2, table, &TForm1::BitBtn20Click},
        {&BitBtn21, "BLOCK_RE", 2, 3, table, &TForm1::BitBtn21Click},
        {&BitBtn22, "", 2, 4, table, nullptr},
        {&BitBtn23, "", 2, 5, table, nullptr},
        {&BitBtn24, "BLOCK", 2, 6, word, &TForm1::BitBtn24Click},
    };
    for (const Button& b : buttons) {
        auto* button = new TBitBtn(this, b.caption);
        button->SetBounds(520 + 64 * b.column, 96 + 24 * b.row, 65, 25);
        button->SetFont(Font(kPGothic, 12, b.color));
        if (b.click)
            button->OnClick = Handler(this, b.click);
        *b.field = button;
    }
    // Besides its click, BitBtn0 takes the mouse-up event with the button, shift state and
    // position, forwarded through a lambda.
    BitBtn0->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        BitBtn0MouseUp(sender, button, shift, x, y);
    };
}

void TForm1::BuildSearchControls()
{
    Bevel1 = new TBevel(this, TBevelShape::bsBox, TBevelStyle::bsRaised);
    Bevel1->SetBounds(520, 290, 193, 5);

    // The search mode's label sizes itself to the mode's caption; the line-number labels keep their width.
    const auto centred = [&](const char* caption, int left, int top, int width, bool autoSize) {
        auto* label = new TLabel(this, caption);
        label->SetAutoSize(autoSize);
        label->SetBounds(left, top, width, 12);
        label->SetAlignment(TAlignment::taCenter);
        label->SetFontColor(clDarkMagenta);
        return label;
    };
    // The only auto-sized label here, with a double-click bound to Label1DblClick.
    Label1 = centred("Data Search", 523, 306, 66, true);
    Label1->OnDblClick = Handler(this, &TForm1::Label1DblClick);
    // Starts with no caption; ResetForLoad clears it again at each load.
    Label20 = PlacedLabel(this, "", 616, 306);
    Label20->SetFontColor(clYellow);

    Edit2 = new TEdit(this);
    Edit2->SetBounds(520, 320, 193, 18);
    Edit2->SetColor(clWhite);
    Edit2->SetHint("ダブルクリック→図形要素範囲選択");
    Edit2->OnDblClick = Handler(this, &TForm1::Edit2DblClick);

    // Every search and find button starts disabled with its click already bound.
    const auto findButton = [&](const char* caption, int left, int top, void (TForm1::*click)(TObject*)) {
        auto* button = new TBitBtn(this, caption);
        button->SetBounds(left, top, 65, 23);
        button->SetFont(Font(kPGothic, 13, clPurple));
        button->SetEnabled(false);
        button->OnClick = Handler(this, click);
        return button;
    };
    BitBtn1 = findButton("TOP", 520, 344, &TForm1::BitBtn1Click);
    BitBtn3 = findButton("Next", 584, 344, &TForm1::BitBtn3Click);
    BitBtn4 = findButton("Last", 648, 344, &TForm1::BitBtn4Click);

    Label2 = centred("Line No.", 523, 386, 65, false);
    Label16 = centred("File Line No.", 604, 386, 78, false);
    Label16->Hide();
    // BitBtn2Click finds the data row whose column-0 label equals this field's trimmed text.
    Edit4 = new TEdit(this);
    Edit4->SetBounds(520, 400, 65, 18);
    Edit4->SetColor(clWhite);
    // The file-line field, its label and its Find button start hidden; BeginLoad shows the three
    // for a section load and hides them for a whole-file load.
    Edit28 = new TEdit(this);
    Edit28->SetBounds(608, 400, 65, 18);
    Edit28->SetColor(clWhite);
    Edit28->SetFontColor(clPurple);
    Edit28->Hide();
    BitBtn2 = findButton("Find", 520, 424, &TForm1::BitBtn2Click);
    BitBtn26 = findButton("Find", 608, 424, &TForm1::BitBtn26Click);
    BitBtn26->Hide();
}

void TForm1::BuildLayerPanel()
{
    // Panel5 and Panel4 share one rectangle: Edit11Click shows or hides the two together, and
    // clicking Panel5 hides both.
    Panel5 = new TPanel(this);
    Panel5->SetBounds(328, 96, 193, 189);
    Panel5->SetColor(clSilver);
    Panel5->SetHint("クリックで SECTION/TABLEﾎﾞﾀﾝ表示");
    Panel5->OnClick = Handler(this, &TForm1::Panel5Click);
    Panel5->Hide();

    Panel4 = new TPanel(this);
    Panel4->SetBounds(328, 96, 193, 189);
    Panel4->SetColor(clSilver);
    ColorButtons(Panel4, {&RadioButton11, &RadioButton12, &RadioButton13, &RadioButton14, &RadioButton15,
                          &RadioButton16, &RadioButton17, &RadioButton18, &RadioButton19, &RadioButton20});
    Label23 = PlacedLabel(Panel4, "色番号", 96, 90);
    Label19 = PlacedLabel(Panel4, "線種", 8, 116);
    Edit7 = DisplayEdit(Panel4, 40, 112, 133);
    Label21 = PlacedLabel(Panel4, "画層データ", 8, 160);
    Label21->SetFontColor(clWhite);
    // Disabled like Panel1, so ShowColor can mark a layer's colour while the user cannot change
    // it.
    Panel4->SetEnabled(false);
    Panel4->Hide();
}

void TForm1::BuildHiddenState()
{
    // The controls below are made without a parent, so they only hold state. Edit1 holds the line
    // count as text, set by FinishRows after a load, and its changes run Edit1Change.
    Edit1 = new TEdit(nullptr, "0");
    Edit1->SetReadOnly(true);
    Edit1->OnChange = Handler(this, &TForm1::Edit1Change);
    // Edit3 starts at "0", and ResetForLoad sets it back to "0" at each load.
    Edit3 = new TEdit(nullptr, "0");
    Edit6 = new TEdit(nullptr, "0");
    Edit6->OnChange = Handler(this, &TForm1::Edit6Change);
    // ReadLayerTable fills these three in step, with a layer's name, colour number and linetype at
    // the same index, and Edit11Change depends on that alignment when it looks a layer up.
    ListBox1 = new TListBox(nullptr);
    ListBox2 = new TListBox(nullptr);
    ListBox3 = new TListBox(nullptr);
}
