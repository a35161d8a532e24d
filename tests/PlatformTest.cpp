// The layer's rules the program relies on: conversions, events, shortcuts, catch boundaries, shutdown.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "FormsFixture.h"
#include "GridRows.h"
#include "app/Startup.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

namespace {

// Runs the conversion and returns the EConvertError message it raised, or "(accepted)" when
// nothing was raised. A wrongly accepted text therefore shows up as a readable mismatch, while any
// other exception type passes straight out of the helper.
std::string ConversionMessage(const std::function<void()>& convert)
{
    try {
        convert();
    } catch (const EConvertError& e) {
        return e.Message().str();
    }
    return "(accepted)";
}

// A click that Qt delivers to whatever lies under the pointer, as a real mouse click is.
void ClickThroughWindow(TControl* control, QPoint at)
{
    // The click goes to the top-level window's QWindow, at the control's point mapped into window
    // coordinates, so Qt's own hit-testing picks the widget that receives it. processEvents then
    // lets the handlers it triggers run before the caller checks anything.
    QWidget* window = control->Widget()->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, control->Widget()->mapTo(window, at));
    QCoreApplication::processEvents();
}

} // namespace

// Leading blanks, one sign, leading zeros and the full 32-bit range are accepted; the lowest value
// is written as -2147483647 - 1 so the expected value stays an int expression. Trailing or inner
// blanks, a value one past either end, exponents, decimals, hex and "$" prefixes, two signs, a
// lone sign and full-width digits are rejected.
TEST(ConvertTest, StrToIntTakesLeadingBlanksSignAndThirtyTwoBits)
{
    const struct {
        const char* text;
        int value;
    } good[] = {{"0", 0}, {"  42", 42}, {"-17", -17}, {"+8", 8}, {"007", 7},
                {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : good)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    // Each rejected text must raise EConvertError whose message is the text itself in single
    // quotes followed by the fixed suffix, so "" gives a message starting with two quotes.
    for (const char* bad : {"", " ", "42 ", "4 2", "2147483648", "-2147483649", "99999999999", "1e3", "1.0",
                            "0x10", "$10", "abc", "+-5", "-+5", "- 5", "-", "+", "１２"})
        EXPECT_EQ(ConversionMessage([&] { StrToInt(bad); }), std::string("'") + bad + "' は整数ではありません");
}

// Surrounding blanks, a bare leading or trailing point and either exponent letter are accepted,
// and an underflow such as 1e-400 reads as zero. A comma separator, infinity and NaN words, hex
// forms and an overflow such as 1e400 are rejected with the float message.
TEST(ConvertTest, StrToFloatTakesUsualFormsOnly)
{
    const struct {
        const char* text;
        double value;
    } good[] = {{"0.01", 0.01},  {" 1.5 ", 1.5}, {"-2.5e3", -2500}, {"+1E-2", 0.01},
                {".5", 0.5},     {"5.", 5},      {"12", 12},        {"1e-400", 0}};
    for (const auto& c : good)
        EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;

    for (const char* bad : {"", "abc", "0,01", "1e", "e5", ".", "-", "1.5.2", "1 5", "inf", "INF", "-infinity",
                            "nan", "NaN", "0x1p3", "0x10", "1e400", "-1e309"})
        EXPECT_EQ(ConversionMessage([&] { StrToFloat(bad); }),
                  std::string("'") + bad + "' は浮動小数点数ではありません");
}

// Any double whose magnitude rounds to at most FLT_MAX converts: 3.4028235e38 lies just above
// FLT_MAX yet rounds to it, while 3.5e38 raises EOverflow. Tiny values such as 1e-50 flush to zero
// instead of raising, and infinities and NaN raise as overflows do.
TEST(ConvertTest, SinglePrecisionOverflowRaises)
{
    EXPECT_FLOAT_EQ(ToSingle(0.01), 0.01f);
    EXPECT_EQ(ToSingle(FLT_MAX), FLT_MAX);
    EXPECT_EQ(ToSingle(-FLT_MAX), -FLT_MAX);
    EXPECT_EQ(ToSingle(StrToFloat("3.4028235e38")), FLT_MAX); // rounds down to the largest single
    EXPECT_EQ(ToSingle(1e-50), 0.0f);
    EXPECT_THROW(ToSingle(3.5e38), EOverflow);
    EXPECT_THROW(ToSingle(-1e300), EOverflow);
    for (const double beyond : {HUGE_VAL, -HUGE_VAL, std::nan("")})
        EXPECT_THROW(ToSingle(beyond), EOverflow) << beyond;
}

// General format with 15 significant digits. Exponent form with a bare "E" is used below 1e-5 and
// from 1e15 up, so 1e-5 prints as 0.00001 but 1e-6 as 1E-6, and 1e14 prints in full but 1e15 as
// 1E15. Rounding to 15 digits turns 0.1 + 0.2 into "0.3", while the float-derived values keep the
// float's own error digits.
TEST(ConvertTest, FloatToStrIsGeneralWithFifteenDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {static_cast<double>(2 * 3.14159265f), "6.28318548202515"},
        {static_cast<double>(0.01f), "0.00999999977648258"},
        {1e-6, "1E-6"},
        {1e-5, "0.00001"},
        {1e15, "1E15"},
        {1e14, "100000000000000"},
        {-2.5, "-2.5"},
        {-1.5e-7, "-1.5E-7"},
        {0, "0"},
        {0.1 + 0.2, "0.3"},
        {123456.789, "123456.789"},
        {1.23456789012345678e20, "1.23456789012346E20"},
        {HUGE_VAL, "INF"},
        {-HUGE_VAL, "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

using LayerTest = FormsTest;

// An exception escaping an OnClick handler is caught at the event boundary and shown in a message
// box with the application's caption and the exception text. The second click still reaches the
// handler, so two boxes result.
TEST_F(LayerTest, ExceptionFromHandlerIsShownAndRunGoesOn)
{
    Form1->BitBtn22->OnClick = [](TObject*) { throw EConvertError("'x' は整数ではありません"); };
    Click(Form1->BitBtn22);
    Click(Form1->BitBtn22);
    ASSERT_EQ(messageBoxes.size(), 2u);
    EXPECT_EQ(messageBoxes[0].caption, "Vostrel MERVO");
    EXPECT_EQ(messageBoxes[0].text, "'x' は整数ではありません");

    // A failing change handler of a text the program sets: the setter returns, the text is set.
    Form1->Edit2->OnChange = [](TObject*) { throw EStringListError("リストのインデックスが範囲を超えています (0)"); };
    Form1->Edit2->SetText("LINE");
    EXPECT_EQ(Form1->Edit2->Text(), "LINE");
    // The third box is the change handler's; SetText neither rethrows nor skips storing the text.
    ASSERT_EQ(messageBoxes.size(), 3u);
    EXPECT_EQ(messageBoxes[2].text, "リストのインデックスが範囲を超えています (0)");
}

namespace {

// The main window on a system whose decimal separator is not a point.
class CommaSeparatorForm : public TForm1 {
public:
    // The comma text in ComboBox3 is what the main window's create step later fails to read as a
    // float, which gives the one message the test expects.
    explicit CommaSeparatorForm(TApplication* owner) : TForm1(owner) { ComboBox3->SetText("0,01"); }
};

} // namespace

TEST_F(LayerTest, FailingCreateHandlerIsShownAndStartUpGoesOn)
{
    // All forms are rebuilt in the program's creation order, with the comma form as the main
    // window. CreateForm fills the pointer it is given, and Form1 is pointed at it so the checks
    // below reach the new window.
    Application->DestroyForms();
    CommaSeparatorForm* main = nullptr;
    Application->CreateForm(main);
    Form1 = main;
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    Application->CreateForm(Form4);
    Application->CreateForm(Form5);
    Application->CreateForm(Form6);
    Application->CreateForm(Form7);

    // The failing create step gives exactly one message box. The first created form still becomes
    // the main form, and the forms created after it, down to Form7, still exist.
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_EQ(messageBoxes[0].caption, "Vostrel MERVO");
    EXPECT_EQ(messageBoxes[0].text, "'0,01' は浮動小数点数ではありません");
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_NE(Form7, nullptr);
    // The steps before the conversion ran, the ones after it did not.
    const auto& entries = GetSystemMenu(Form1, false)->Entries;
    // No "Size" entry, a zero minimum length, no file drops, empty entity names and an empty grid
    // together show that the create handler's later steps were skipped.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), AnsiString("Size")), 0);
    EXPECT_EQ(Form1->FMinLength, 0.0f);
    EXPECT_FALSE(Form1->AcceptsFiles());
    EXPECT_TRUE(Form1->FEntityNames[0].IsEmpty());
    EXPECT_EQ(Cell(0, 0), "");
}

// Setting the same text twice fires OnChange once: only a real change counts, whether the program
// or the user makes it.
TEST_F(LayerTest, EditChangeRunsOnEveryRealChange)
{
    int changes = 0;
    Form1->Edit2->OnChange = [&](TObject*) { ++changes; };
    Form1->Edit2->SetText("LINE");
    Form1->Edit2->SetText("LINE");
    EXPECT_EQ(changes, 1);
    // A text the program set leaves the cursor at its start.
    QTest::keyClick(Form1->Edit2->Widget(), Qt::Key_End);
    QTest::keyClicks(Form1->Edit2->Widget(), "S");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Form1->Edit2->Text(), "LINES");
}

TEST_F(LayerTest, ComboChangeRunsForUserOnly)
{
    int changes = 0;
    Form1->ComboBox2->OnChange = [&](TObject*) { ++changes; };
    // SetText on a combo box does not fire OnChange, unlike on an edit; typing and keyboard picks
    // do.
    Form1->ComboBox2->SetText("5000");
    EXPECT_EQ(changes, 0);

    auto* combo = static_cast<QComboBox*>(Form1->ComboBox2->Widget());
    QTest::keyClick(combo->lineEdit(), Qt::Key_End);
    QTest::keyClicks(combo->lineEdit(), "0");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Form1->ComboBox2->Text(), "50000");

    // Moving to index 0 and pressing Down picks the next item, "10000", and the two steps together
    // raise the count by exactly one.
    combo->setCurrentIndex(0);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Form1->ComboBox2->Text(), "10000");
}

TEST_F(LayerTest, ComboShowsWhatWasTypedAndNothingElse)
{
    // What the box shows is what the program reads: typing the start of an item completes nothing.
    for (TComboBox* box : {Form1->ComboBox2, Form1->ComboBox1}) {
        QLineEdit* edit = static_cast<QComboBox*>(box->Widget())->lineEdit();
        box->SetFocus();
        // Ctrl+A selects the whole text, so the single typed character replaces it. The line edit
        // and the box's Text must then both hold just that character, which shows no completion
        // filled in the rest of a matching item.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, box == Form1->ComboBox2 ? "1" : "L");
        EXPECT_EQ(edit->text().toStdString(), box->Text().str());
        EXPECT_EQ(box->Text(), box == Form1->ComboBox2 ? "1" : "L");
    }
}

TEST_F(LayerTest, ComboListOpensOnTheItemItsTextNames)
{
    // Only a text equal to an item (10000, 5000, the CIRCLE item) is highlighted when the list
    // opens; texts matching no item (12345, LINEX) highlight nothing.
    enum class Open { AltDown, F4, Click };
    struct Case {
        TComboBox* box;
        const char* typed;
        Open open;
        const char* highlighted; // "" for none
    };
    const Case cases[] = {
        {Form1->ComboBox2, "10000", Open::AltDown, "10000"}, {Form1->ComboBox2, "12345", Open::F4, ""},
        {Form1->ComboBox2, "5000", Open::Click, "5000"},     {Form1->ComboBox1, "LINEX", Open::AltDown, ""},
        {Form1->ComboBox1, "CIRCLE     円", Open::Click, "CIRCLE     円"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* combo = static_cast<QComboBox*>(c.box->Widget());
        QLineEdit* edit = combo->lineEdit();
        const auto openList = [&](Open how) {
            if (how == Open::Click) {
                // For a click, the arrow's rectangle comes from the style with editable set, as
                // these boxes are, so the click lands on an editable combo's arrow. The keyboard
                // ways are F4 alone or Alt+Down.
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.editable = true;
                const QRect arrow =
                    combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
                QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
            } else {
                QTest::keyClick(edit, how == Open::F4 ? Qt::Key_F4 : Qt::Key_Down,
                                how == Open::F4 ? Qt::NoModifier : Qt::AltModifier);
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
        };
        c.box->SetFocus();
        // The last item picked from the list, then other text typed over it.
        openList(Open::AltDown);
        // Home first: with no current item, Qt's list takes any key to its first item.
        QTest::keyClick(combo->view(), Qt::Key_Home);
        // End and Return pick the last item, so each case starts from a box whose last pick
        // differs from what is typed next.
        QTest::keyClick(combo->view(), Qt::Key_End);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        ASSERT_FALSE(combo->view()->isVisible());
        ASSERT_EQ(c.box->Text().str(), combo->itemText(combo->count() - 1).toStdString());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            // Characters below 128 arrive as key clicks; the commits below deliver every other
            // character as one event each.
            if (ch.unicode() < 128) {
                QTest::keyClicks(edit, QString(ch));
                continue;
            }
            // Japanese comes from the input method, as a commit of the composed text.
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(edit, &commit);
        }
        ASSERT_EQ(c.box->Text().str(), c.typed);

        openList(c.open);
        // The view's current index is what it highlights on opening; an invalid index gives an
        // empty string, matching the "" of the cases.
        EXPECT_EQ(combo->view()->currentIndex().data().toString().toStdString(), c.highlighted);
        // Return keeps what was typed, and the list closes.
        QTest::keyClick(combo->view(), Qt::Key_Return);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(c.box->Text().str(), c.typed);
        EXPECT_EQ(edit->text().toStdString(), c.typed);
    }
    // The type list's own change ran for the pick: the search box holds the type.
    EXPECT_EQ(Form1->Edit2->Text(), "CIRCLE");
}

// OnClick fires only when the index changes to a real item, whether by SetItemIndex or a click.
// Repeating an index adds nothing and moving to -1 adds nothing, so the seven steps record 0, 1,
// 0.
TEST_F(LayerTest, RadioGroupClickRunsWhenSelectedItemChanges)
{
    std::vector<int> clicks;
    TRadioGroup* group = Form1->RadioGroup1;
    group->OnClick = [&](TObject*) { clicks.push_back(group->ItemIndex()); };

    group->SetItemIndex(0);
    group->SetItemIndex(0);
    group->SetItemIndex(-1);
    ClickRadioItem(group, 1);
    ClickRadioItem(group, 1);
    group->SetItemIndex(0);
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(group->ItemButton(0)->isChecked());
    EXPECT_FALSE(group->ItemButton(1)->isChecked());

    // Clicking an already chosen item leaves it checked, and SetItemIndex(-1) unchecks the button
    // that was checked.
    ClickRadioItem(group, 0);
    EXPECT_TRUE(group->ItemButton(0)->isChecked());
    group->SetItemIndex(-1);
    EXPECT_FALSE(group->ItemButton(0)->isChecked());
}

TEST_F(LayerTest, MenuItemsKeepTheirCheckMarks)
{
    int picks = 0;
    for (TMenuItem* item : {Form1->Open1, Form1->Lcheck}) {
        // Picking runs the handler once per item but must not flip the check mark, either in the
        // item or in its Qt action.
        const bool checked = item->Checked();
        item->OnClick = [&](TObject*) { ++picks; };
        Pick(item);
        EXPECT_EQ(item->Checked(), checked) << item->Caption().str();
        EXPECT_EQ(item->Action()->isChecked(), checked) << item->Caption().str();
    }
    EXPECT_EQ(picks, 2);
}

TEST_F(LayerTest, CutCopyPasteKeysGoToHiddenEditItems)
{
    std::vector<std::string> reached;
    for (TMenuItem* item : {Form1->Cut1, Form1->Copy1, Form1->Paste1})
        item->OnClick = [&reached, item](TObject*) { reached.push_back(item->Caption().str()); };
    QApplication::clipboard()->setText("clipboard");

    auto* edit2 = static_cast<QLineEdit*>(Form1->Edit2->Widget());
    Form1->Edit2->SetText("LINE");
    // One row, a click on its text cell and a typed A open the grid's cell editor holding "a".
    PutRows({"  0"});
    ClickCell(1, 1);
    QTest::keyClick(Form1->StringGrid1->Widget(), Qt::Key_A);
    QLineEdit* cellEditor = CellEditor();

    // In both the search edit and the cell editor, Ctrl+C, Ctrl+X and Ctrl+V reach Copy1, Cut1 and
    // Paste1 in that order. The editors' own clipboard actions do not run, so the clipboard, the
    // edit and the editor all keep their texts.
    for (QLineEdit* target : {edit2, cellEditor}) {
        target->selectAll();
        for (Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V})
            QTest::keyClick(target, key, Qt::ControlModifier);
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"ｺﾋﾟｰ(&C)", "切り取り(&T)", "貼り付け", "ｺﾋﾟｰ(&C)", "切り取り(&T)",
                                                 "貼り付け"}));
    EXPECT_EQ(QApplication::clipboard()->text(), "clipboard");
    EXPECT_EQ(Form1->Edit2->Text(), "LINE");
    EXPECT_EQ(edit2->text(), "LINE");
    EXPECT_EQ(cellEditor->text(), "a");
}

TEST_F(LayerTest, DisabledDisplayPanelLetsClicksThrough)
{
    std::vector<std::string> clicked;
    Form1->Panel5->OnClick = [&](TObject*) { clicked.push_back("Panel5"); };
    Form1->Panel4->OnClick = [&](TObject*) { clicked.push_back("Panel4"); };
    Form1->Panel5->Show();
    Form1->Panel4->Show();

    // A click in the middle of Panel4 and one on RadioButton12 both reach Panel5's handler. The
    // radio button stays unchecked in both the program's state and Qt's.
    ClickThroughWindow(Form1->Panel4, Form1->Panel4->Widget()->rect().center());
    ClickThroughWindow(Form1->RadioButton12, QPoint(6, 8));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Panel5", "Panel5"}));
    EXPECT_FALSE(Form1->RadioButton12->Checked());
    EXPECT_FALSE(static_cast<QAbstractButton*>(Form1->RadioButton12->Widget())->isChecked());

    Form1->Panel1->Show();
    ClickThroughWindow(Form1->RadioButton3, QPoint(6, 8));
    EXPECT_FALSE(static_cast<QAbstractButton*>(Form1->RadioButton3->Widget())->isChecked());
}

TEST_F(LayerTest, GridReportsClicksOnReleaseKeysAndDoubleClicks)
{
    std::vector<std::string> events;
    TStringGrid* grid = Form1->StringGrid1;
    grid->OnClick = [&](TObject*) { events.push_back("click " + std::to_string(grid->Row())); };
    grid->OnDblClick = [&](TObject*) { events.push_back("dbl " + std::to_string(grid->Row())); };
    PutRows(NumberedLines(10));
    QWidget* viewport = grid->Viewport();
    const auto at = [grid](int row) { return grid->CellRect(1, row).center(); };

    // A press alone reports nothing; the click is reported on release, with the grid's row already
    // moved to the clicked row.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(3));
    EXPECT_TRUE(events.empty());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(3));
    EXPECT_EQ(events, (std::vector<std::string>{"click 3"}));

    events.clear();
    // A Down key moves the row and reports a click with the new row, here 3 to 4.
    PressKey(grid->Widget(), Qt::Key_Down);
    EXPECT_EQ(events, (std::vector<std::string>{"click 4"}));

    events.clear();
    DoubleClickCell(1, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"click 6", "dbl 6"}));

    // A double-click whose release never came (the pointer was taken elsewhere) costs no later click.
    events.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(7));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(7));
    ClickCell(1, 8);
    EXPECT_EQ(events, (std::vector<std::string>{"click 7", "dbl 7", "click 8"}));
}

TEST_F(LayerTest, LongLinePaintsAsItsBeginning)
{
    // UTF-8 and Shift-JIS lines of a megabyte, with characters of several lengths so that the painted
    // part ends inside a character in some of them; each must look as its first 600 bytes do.
    for (const std::string unit : {"日", "A日", "AB日", "\x93\xfa", "A\x93\xfa"}) {
        SCOPED_TRACE(unit);
        std::string line;
        // Each unit is repeated until the line reaches a megabyte, and head keeps as many whole
        // units as fit in 600 bytes; for a five-byte unit that is 600 / 5 * 5 = 600.
        while (line.size() < 1'000'000)
            line += unit;
        const std::string head = line.substr(0, 600 / unit.size() * unit.size());
        // Row 1 gets the long line and row 2 its head. The selection is then moved to row 5 so
        // that neither row is painted as selected and the two cell images can be compared pixel
        // for pixel.
        PutRows({line, head});
        TStringGrid* grid = Form1->StringGrid1;
        grid->SetSelection(TGridRect{1, 5, 1, 5});
        const QImage page = grid->Viewport()->grab().toImage();
        EXPECT_EQ(page.copy(grid->CellRect(1, 1)), page.copy(grid->CellRect(1, 2)));
    }
}

TEST_F(LayerTest, ClosingMainWindowEndsRunWithoutQuestion)
{
    // The Exit menu item and closing the window are each tried on freshly created forms. Both must
    // end the run and hide the main window, and neither may raise any message box.
    for (const bool byMenu : {true, false}) {
        Application->DestroyForms();
        CreateForms();
        Form1->Show();
        ASSERT_FALSE(Application->Terminated());
        if (byMenu)
            Pick(Form1->Exit1);
        else
            CloseWindow(Form1);
        EXPECT_TRUE(Application->Terminated()) << byMenu;
        EXPECT_FALSE(Form1->Visible()) << byMenu;
    }
    EXPECT_TRUE(messageBoxes.empty());
}
