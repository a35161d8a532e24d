// The data sheet window: what a user sees of it, the table selector and the count table's double-click.
#include "DataSheetSupport.h"

namespace {

// Two blocks with one LINE each, one LINE and one CIRCLE in ENTITIES; the main window loads it whole.
std::string Drawing()
{
    return Dxf(Join({Section("BLOCKS", {{"0", "BLOCK"}, {"2", "B1"}, {"70", "0"}, {"0", "LINE"}, {"0", "ENDBLK"},
                                        {"0", "BLOCK"}, {"2", "B2"}, {"70", "0"}, {"0", "LINE"}, {"0", "ENDBLK"}}),
                     Section("ENTITIES", {{"0", "LINE"}, {"8", "0"}, {"0", "CIRCLE"}, {"8", "0"}}),
                     Pairs{{"0", "EOF"}}}));
}

// The main window's range after a jump to the section at rows first to last: the section itself, or the
// entity of the searched type that the Next search then found in it.
void ExpectRangeIn(int first, int last, const std::string& section, const std::string& type)
{
    EXPECT_GE(Form1->FRangeTop, first);
    EXPECT_LE(Form1->FRangeBottom, last);
    const std::string caption = Form1->RadioGroup1->Caption().str();
    EXPECT_TRUE(caption == section || caption == type) << caption;
}

} // namespace

using DataSheetWindowTest = DataSheetTest;

TEST_F(DataSheetWindowTest, ShowsItsFramesColumnAndTables)
{
    EXPECT_EQ(Form2->Caption(), "ﾃﾞｰﾀｼｰﾄ");
    EXPECT_EQ(Form2->ClientWidth(), 513);
    EXPECT_EQ(Form2->ClientHeight(), 440);
    EXPECT_FALSE(Form2->Visible());

    const std::vector<std::pair<TLabel*, std::string>> labels = {
        {Form2->Label1, "ﾊﾞｰｼﾞｮﾝ"}, {Form2->Label6, "LTSCALE"}, {Form2->Label8, "線種数"},  {Form2->Label7, "画層数"},
        {Form2->Label9, "ｽﾀｲﾙ数"},  {Form2->Label10, "ﾌﾞﾛｯｸ数"}, {Form2->Label2, "LIMMIN"},  {Form2->Label3, "LIMMAX"},
        {Form2->Label4, "EXTMIN"},  {Form2->Label5, "EXTMAX"},  {Form2->Label11, "X"},      {Form2->Label12, "Y"},
    };
    for (const auto& [label, caption] : labels)
        EXPECT_EQ(label->Caption(), caption.c_str());
    // Each corner's X and Y edits sit side by side, the lower pair under its frame, the upper pair over it.
    EXPECT_EQ(Form2->Edit6->Top(), Form2->Edit7->Top());
    EXPECT_GT(Form2->Edit6->Top(), Form2->GroupBox1->Top() + Form2->GroupBox1->Height() - 17);
    EXPECT_LT(Form2->Edit8->Top() + 17, Form2->GroupBox1->Top() + 2);
    for (TCheckBox* box : {Form2->CheckBox1, Form2->CheckBox2, Form2->CheckBox3, Form2->CheckBox4, Form2->CheckBox5})
        EXPECT_FALSE(box->Enabled());

    const std::vector<std::pair<TStringGrid*, std::vector<std::string>>> headers = {
        {Form2->StringGrid2, {"", "線種名", "線種説明"}},
        {Form2->StringGrid1, {"", "画層", "状態", "線色", "線種名"}},
        {Form2->StringGrid3, {"", "字体名", "第1ﾌｫﾝﾄﾌｧｲﾙ名", "第2ﾌｫﾝﾄﾌｧｲﾙ名"}},
        {Form2->StringGrid7, {"", "複合図形名", "標準ﾌﾗｸﾞ"}},
        {Form2->StringGrid8, {"", "BLOCKS", "ENTITIES", "説明", "Ver"}},
    };
    for (const auto& [grid, texts] : headers) {
        EXPECT_EQ(RowOf(grid, 0), texts);
        EXPECT_EQ(grid->Left(), 24);
        EXPECT_EQ(grid->Top(), 296);
        EXPECT_EQ(grid->Width(), 472);
    }
    EXPECT_EQ(Form2->StringGrid1->ColWidths(3), 72);
    EXPECT_EQ(Form2->StringGrid8->ColWidths(0), 72);

    const std::vector<std::pair<int, std::vector<std::string>>> countRows = {
        {1, {"3DFACE", "", "", "3D面", ""}},
        {10, {"INSERT", "", "", "図形挿入", "GX5"}},
        {15, {"OLEFRAME", "", "", "OLEﾌﾚｰﾑ", "R13"}},
        {30, {"LWPOLYLINE", "", "", "ﾗｲﾄｳｪｲﾄﾎﾟﾘﾗｲﾝ", "R14"}},
        {32, {"IMAGE", "", "", "ｲﾒｰｼﾞ", "R14"}},
        {33, {"その他", "", "", "", ""}},
        {34, {"合計", "", "", "", ""}},
    };
    for (const auto& [row, cells] : countRows)
        EXPECT_EQ(RowOf(Form2->StringGrid8, row), cells);
    EXPECT_EQ(Form2->StringGrid8->Hint(),
              "図形要素がある行をダブルクリックすると該当する行を検索します。（BLOCKS,ENTITIES区別あり）");
}

TEST_F(DataSheetWindowTest, SelectorShowsOneTableAtATimeAndKeepsItsChoice)
{
    const std::vector<TStringGrid*> byItem = {Form2->StringGrid2, Form2->StringGrid1, Form2->StringGrid3,
                                              Form2->StringGrid7, Form2->StringGrid8};
    const auto visible = [&byItem] {
        std::vector<bool> shown;
        for (TStringGrid* grid : byItem)
            shown.push_back(grid->Visible());
        return shown;
    };
    EXPECT_EQ(Form2->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, false, false}));

    OpenSheet(Drawing());
    for (int item : {3, 1, 4, 2, 0, 4}) {
        ClickRadioItem(Form2->RadioGroup1, item);
        std::vector<bool> expected(5, false);
        expected[static_cast<std::size_t>(item)] = true;
        EXPECT_EQ(visible(), expected) << "item " << item;
    }

    // The choice outlasts closing the sheet and a new scan.
    CloseWindow(Form2);
    Pick(Form1->N6);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(Form2->RadioGroup1->ItemIndex(), 4);
    EXPECT_TRUE(Form2->StringGrid8->Visible());
}

TEST_F(DataSheetWindowTest, DoubleClickOnACountFindsTheFirstEntityOfItsTypeInItsSection)
{
    // Rows: BLOCKS 1-46 with LINEs at 11-22 and 31-42; ENTITIES 47-314 with a LINE at 51-62, a CIRCLE at
    // 63-72, then POINTs enough that the grid can scroll any hit to its top.
    const Pairs line = {{"0", "LINE"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"11", "1"}, {"21", "1"}};
    const Pairs circle = {{"0", "CIRCLE"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"40", "1"}};
    const auto block = [&](const std::string& name) {
        return Join({{{"0", "BLOCK"}, {"2", name}, {"70", "0"}}, line, {{"0", "ENDBLK"}}});
    };
    Pairs entities = Join({line, circle});
    for (int i = 0; i < 30; ++i)
        entities = Join({entities, {{"0", "POINT"}, {"8", "0"}, {"10", "0"}, {"20", "0"}}});
    const std::string drawing =
        Dxf(Join({Section("BLOCKS", Join({block("B1"), block("B2")})), Section("ENTITIES", entities),
                  Pairs{{"0", "EOF"}}}));
    struct Case {
        int col;
        std::string type;
        int found, end; // the entity's rows
        std::string section;
        int first, last; // the section's rows
    };
    const Case cases[] = {
        {1, "LINE", 11, 22, "BLOCKS", 1, 46},
        {2, "LINE", 51, 62, "ENTITIES", 47, 314}, // past the LINEs of the blocks
        {2, "CIRCLE", 63, 72, "ENTITIES", 47, 314},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.col));
        OpenSheet(drawing);
        ASSERT_TRUE(Form2->Visible());
        DoubleClickCount(c.col, CountRow(c.type));
        EXPECT_TRUE(messageBoxes.empty());
        EXPECT_FALSE(Form2->Visible());
        EXPECT_EQ(Form1->Edit2->Text(), AnsiString(c.type));
        EXPECT_EQ(Form1->Edit3->Text(), AnsiString(c.found));
        TStringGrid* grid = Form1->StringGrid1;
        EXPECT_EQ(grid->TopRow(), c.found);
        const TGridRect selected = grid->Selection();
        EXPECT_EQ(std::vector<int>({selected.Left, selected.Top, selected.Right, selected.Bottom}),
                  std::vector<int>({1, c.found + 1, 1, c.found + 1}));
        EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(1, c.found + 1));
        EXPECT_EQ(Form1->Label20->Caption(), AnsiString(c.section + " SECTION"));
        EXPECT_EQ(std::make_pair(Form1->FFoundTop, Form1->FFoundBottom), std::make_pair(c.found, c.end));
        // The range stays the section that the jump made.
        EXPECT_EQ(Form1->RadioGroup1->Caption(), AnsiString(c.section));
        EXPECT_EQ(std::make_pair(Form1->FRangeTop, Form1->FRangeBottom), std::make_pair(c.first, c.last));
    }
}

TEST_F(DataSheetWindowTest, DoubleClickWithoutACountOnlySetsTheSearchText)
{
    struct Case {
        int col;
        std::string type;
    };
    const Case cases[] = {
        {2, "ARC"},     // a count of 0
        {1, "CIRCLE"},  // 0 in BLOCKS, although 1 in ENTITIES
        {3, "LINE"},    // the description
        {4, "LINE"},    // the release label
        {1, "その他"}, // 0 others
    };
    OpenSheet(Drawing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + std::to_string(c.col));
        Form1->RadioGroup1->SetCaption("");
        DoubleClickCount(c.col, CountRow(c.type));
        EXPECT_EQ(Form1->Edit2->Text(), AnsiString(c.type));
        EXPECT_TRUE(Form2->Visible());
        EXPECT_EQ(Form1->RadioGroup1->Caption(), "");
    }
}

TEST_F(DataSheetWindowTest, DoubleClickOnTheOthersRowSearchesForItsName)
{
    OpenSheet(Dxf(Join({Section("ENTITIES", {{"0", "WIPEOUT"}}), Pairs{{"0", "EOF"}}})));
    DoubleClickCount(2, CountRow("その他"));
    EXPECT_EQ(Form1->Edit2->Text(), "その他");
    EXPECT_FALSE(Form2->Visible());
    ExpectRangeIn(1, 8, "ENTITIES", "その他");
}

TEST_F(DataSheetWindowTest, TypedCountThatIsNoIntegerStopsTheDoubleClick)
{
    OpenSheet(Drawing());
    Form1->Edit2->SetText("before");
    Form2->StringGrid8->SetCell(1, CountRow("LINE"), "x");
    DoubleClickCount(2, CountRow("LINE"));
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].text, "'x' は整数ではありません");
    EXPECT_EQ(Form1->Edit2->Text(), "before");
    EXPECT_TRUE(Form2->Visible());
}

TEST_F(DataSheetWindowTest, DoubleClickOnAFixedCellActsOnTheCurrentCell)
{
    OpenSheet(Drawing());
    ClickRadioItem(Form2->RadioGroup1, 4);
    TStringGrid* grid = Form2->StringGrid8;
    QWidget* viewport = grid->Viewport();
    const auto doubleClickAt = [viewport](QPoint p) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, p);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, p);
    };

    // Right after the scan the current cell is 3DFACE's BLOCKS count, 0: only the search text is set.
    doubleClickAt(grid->CellRect(0, 2).center());
    EXPECT_EQ(Form1->Edit2->Text(), "3DFACE");
    EXPECT_TRUE(Form2->Visible());

    // The user moves the current cell by keyboard to LINE's BLOCKS count, 2, then double-clicks the header.
    grid->SetFocus();
    for (int i = 1; i < CountRow("LINE"); ++i)
        PressKey(viewport->parentWidget(), Qt::Key_Down);
    EXPECT_EQ(grid->Row(), CountRow("LINE"));
    doubleClickAt(grid->CellRect(3, 0).center());
    EXPECT_EQ(Form1->Edit2->Text(), "LINE");
    EXPECT_FALSE(Form2->Visible());
    ExpectRangeIn(1, 26, "BLOCKS", "LINE");
}
