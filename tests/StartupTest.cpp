#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <array>
#include <memory>

#include "FormsFixture.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

using StartupTest = FormsTest;

// Only the opening state is checked here: no grid rows beyond the headings, an empty section
// label, and no message box raised while the fixture starts the program.
TEST_F(StartupTest, MainWindowStartsEmpty)
{
    EXPECT_EQ(Cell(0, 0), "  LineNo");
    EXPECT_EQ(Cell(1, 0), "  dxf Data");
    EXPECT_EQ(Form1->StringGrid1->RowCount(), 21);
    EXPECT_EQ(Form1->StringGrid1->ColWidths(0), 64);
    EXPECT_EQ(Form1->StringGrid1->ColWidths(1), 256);
    EXPECT_TRUE(Form1->Label20->Caption().IsEmpty());
    // EXPECT_FLOAT_EQ compares within a few units in the last place, so a float 0.01 passes even
    // though it is not exactly one hundredth.
    EXPECT_FLOAT_EQ(Form1->FMinLength, 0.01f);
    EXPECT_EQ(Form1->FEntityNames[0], "3DFACE");
    EXPECT_EQ(Form1->FEntityNames[30], "XLINE");
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(StartupTest, EntityNamesInSearchOrder)
{
    // The array compare checks each position, so the same 31 names in another order fail; the
    // order is the one the search walks.
    const std::array<AnsiString, 31> names = {
        "3DFACE",    "3DSOLID", "ARC",      "ATTDEF", "ATTRIB", "BODY",   "CIRCLE",    "DIMENSION",
        "ELLIPSE",   "INSERT",  "LEADER",   "LINE",   "MLINE",  "MTEXT",  "OLEFRAME",  "OLE1FRAME",
        "OLE2FRAME", "POINT",   "POLYLINE", "RAY",    "REGION", "SEQEND", "SHAPE",     "SOLID",
        "SPLINE",    "TEXT",    "TOLERANCE", "TRACE", "VERTEX", "VIEWPORT", "XLINE"};
    EXPECT_EQ(Form1->FEntityNames, names);
}

TEST_F(StartupTest, ControlsStartAsLaidOut)
{
    EXPECT_TRUE(Form1->Visible());
    // The six other windows exist from startup but stay hidden until a menu or action shows them.
    for (TForm* other : std::initializer_list<TForm*>{Form2, Form3, Form4, Form5, Form6, Form7})
        EXPECT_FALSE(other->Visible());
    EXPECT_EQ(Application->MainForm(), Form1);

    // GetSystemMenu with false reads the main window's system menu as it stands, and the entries
    // are compared in order with "-" for the separator.
    const auto& systemMenu = GetSystemMenu(Form1, false)->Entries;
    EXPECT_EQ(systemMenu, (std::vector<AnsiString>{"Restore", "Move", "Minimize", "Maximize", "-", "Close"}));
    EXPECT_TRUE(Form1->AcceptsFiles());

    EXPECT_TRUE(Form1->Open1->Checked());
    EXPECT_TRUE(Form1->ds1->Checked());
    for (TMenuItem* item : {Form1->Open2, Form1->Open7, Form1->ds2, Form1->ds3, Form1->Lcheck})
        EXPECT_FALSE(item->Checked()) << item->Caption().str();
    EXPECT_EQ(Form1->Label1->Caption(), "Data Search");
    EXPECT_EQ(Form1->ComboBox1->Text(), "       図形要素指定");
    EXPECT_EQ(Form1->ComboBox2->Text(), "10000");
    EXPECT_EQ(Form1->ComboBox3->Text(), "0.01");
    EXPECT_FALSE(Form1->ComboBox3->Visible());
    EXPECT_FALSE(Form1->Label22->Visible());

    // These five buttons start disabled while the nineteen below must be both enabled and visible;
    // the caption in each failure message names the button.
    for (TBitBtn* button : {Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn26, Form1->BitBtn3, Form1->BitBtn4})
        EXPECT_FALSE(button->Enabled()) << button->Caption().str();
    for (TBitBtn* button : {Form1->BitBtn0,  Form1->BitBtn5,  Form1->BitBtn6,  Form1->BitBtn7,  Form1->BitBtn8,
                            Form1->BitBtn9,  Form1->BitBtn10, Form1->BitBtn11, Form1->BitBtn12, Form1->BitBtn13,
                            Form1->BitBtn14, Form1->BitBtn15, Form1->BitBtn16, Form1->BitBtn17, Form1->BitBtn18,
                            Form1->BitBtn19, Form1->BitBtn20, Form1->BitBtn21, Form1->BitBtn24})
        EXPECT_TRUE(button->Enabled() && button->Visible()) << button->Caption().str();

    for (TPanel* panel : {Form1->Panel1, Form1->Panel2, Form1->Panel3, Form1->Panel4, Form1->Panel5})
        EXPECT_FALSE(panel->Visible());
    // Panel4 and Panel5 share one position, so at most one of them is meant to be shown at a time.
    EXPECT_EQ(Form1->Panel4->Left(), 520);
    EXPECT_EQ(Form1->Panel4->Top(), 96);
    EXPECT_EQ(Form1->Panel5->Left(), 520);
    EXPECT_EQ(Form1->Panel5->Top(), 96);
    EXPECT_EQ(Form1->Panel2->Height(), 158);

    EXPECT_EQ(Form1->RadioGroup1->Caption(), "");
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), -1);
    EXPECT_EQ(Form1->StringGrid1->VisibleRowCount(), 20);
    EXPECT_EQ(Form1->Edit1->Text(), "0");
    EXPECT_EQ(Form1->Edit3->Text(), "0");
    EXPECT_EQ(Status(), "");
}

TEST_F(StartupTest, QtsOwnTextsAreJapanese)
{
    // Builds a real message box, not the seam, so the captions come from the Qt translation loaded
    // in main.
    QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().toStdString(), "はい(&Y)");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().toStdString(), "キャンセル");

    QLineEdit edit;
    // createStandardContextMenu hands the caller a new menu to own, which unique_ptr deletes at
    // the end of the test.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    std::vector<std::string> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items.push_back(action->text().toStdString());
    ASSERT_FALSE(items.empty());
    // Separators are skipped, so the first entry is the undo action, with its shortcut after a
    // tab.
    EXPECT_EQ(items.front(), "元に戻す(&U)\tCtrl+Z");
}

TEST_F(StartupTest, WordButtonsShowWhiteCaptionsOnSilverFaces)
{
    for (TBitBtn* button : {Form1->BitBtn0, Form1->BitBtn11, Form1->BitBtn18, Form1->BitBtn24}) {
        SCOPED_TRACE(button->Caption().str());
        const QImage face = button->Widget()->grab().toImage();
        // Left of the centred caption, halfway down: the face alone.
        const int faceGray = qGray(face.pixel(4, face.height() / 2));
        EXPECT_NEAR(faceGray, qGray(ToQColor(clSilver).rgb()), 24);
        int lightest = 0;
        // Eight pixels at each side are skipped so the bevel and focus frame do not count as
        // caption.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 8; x < face.width() - 8; ++x)
                lightest = std::max(lightest, qGray(face.pixel(x, y)));
        // The lightest pixel in the middle belongs to the caption, and it must be at least 40 grey
        // levels lighter than the face.
        EXPECT_GE(lightest - faceGray, 40);
    }
}

TEST_F(StartupTest, MaxLineShowsItsWholeLabelAndTheBeginningOfItsNumber)
{
    // Every inked pixel of the label, drawn alone, shows the same in the window: nothing covers it.
    QWidget* label = Form1->Label15->Widget();
    const QImage alone = label->grab().toImage();
    const QImage inWindow = Form1->Window()->grab(QRect(label->mapTo(Form1->Window(), QPoint()), label->size())).toImage();
    // The label's top-right pixel is taken as its background; every pixel of any other colour
    // counts as ink.
    const QRgb background = alone.pixel(alone.width() - 1, 0);
    int ink = 0, covered = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (alone.pixel(x, y) != background) {
                ++ink;
                // An ink pixel that differs in the window grab means another widget is painted
                // over the label there.
                covered += inWindow.pixel(x, y) != alone.pixel(x, y);
            }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(covered, 0);

    // Set by the program, or typed and left: the number reads from its first digit.
    auto* box = static_cast<QComboBox*>(Form1->ComboBox2->Widget());
    // Grabbing first makes the box lay out and paint, so the line edit's scroll offset is current;
    // the character index at x = 4 is then the first one shown, and 0 means no scrolling.
    const auto firstShown = [box] {
        box->grab();
        return box->lineEdit()->cursorPositionAt(QPoint(4, box->height() / 2));
    };
    Form1->ComboBox2->SetText("25000000");
    EXPECT_EQ(firstShown(), 0);
    // The window must be active on the offscreen platform for the focus changes below to reach the
    // combo box.
    QApplication::setActiveWindow(Form1->Window());
    Form1->ComboBox2->SetFocus();
    Form1->ComboBox2->SetText("");
    QTest::keyClicks(QApplication::focusWidget(), "30000000");
    // Moving focus away is the "left" case: the typed number must still read from its first digit
    // after focus is lost.
    Form1->Edit2->SetFocus();
    EXPECT_EQ(Form1->ComboBox2->Text(), "30000000");
    EXPECT_EQ(firstShown(), 0);
}
