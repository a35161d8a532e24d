/*
 * Tests of the search box with its three modes: data search by entity type (ds1), any entity (ds2)
 * and text search (ds3). The tests also cover the TOP, Next and Last buttons, the type list,
 * taking a found entity as a range by double-click, and searching while a load runs. Each test
 * builds a drawing with DrawingBuilder or Fixture, loads it with Load, and then works the controls
 * as a user does. It checks the start row (Edit3), the status text and the beeps collected in the
 * shared beeps vector. After returns 0 when a click beeps with the miss status. OnPump hooks run
 * inside a load's pumps, so the tests that set one reset it before the hook's captured locals go
 * out of scope.
 */
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <tuple>

#include "SearchSupport.h"
#include "platform/TextCodec.h"

namespace {

// Entities of every kind the search modes tell apart, after a header and a layer table.
struct Fixture {
    DrawingBuilder d;
    // Rows of each entity's "0" line, counted from 1: line1 is 43, ole2 55, circle 59, ole 65,
    // lowerLine 69, ole1 73, line2 77, lwpolyline 91 and eof 97, for 98 lines in all.
    int line1, ole2, circle, ole, lowerLine, ole1, line2, layer0Zero, lwpolyline, eof;

    Fixture()
    {
        d.Section("HEADER");
        d.Lines({"  9", "$ACADVER", "  1", "AC1009"});
        d.EndSection();
        d.Section("TABLES");
        // WALLS puts " 62" on row 23 right after its name on row 22, so the "62" search below
        // skips it: that code follows "WALLS", not "0".
        d.LayerTable({{"WALLS", "-7", "DASHED"}, {"DOORS", "30", "CONTINUOUS"}});
        d.EndSection();
        d.Section("ENTITIES");
        line1 = d.Entity("LINE", {{"  8", "WALLS"}, {" 10", "1"}, {" 20", "1"}, {" 11", "4"}, {" 21", "5"}});
        ole2 = d.Entity("OLE2FRAME", {{"  8", "WALLS"}});
        circle = d.Entity("CIRCLE", {{"  8", "DOORS"}, {" 40", "1"}});
        ole = d.Entity("OLEFRAME", {{"  8", "WALLS"}});
        lowerLine = d.Entity("line", {{"  8", "WALLS"}});
        ole1 = d.Entity("OLE1FRAME", {{"  8", "WALLS"}});
        line2 = d.Entity("LINE", {{"  8", "0"}, {" 62", "3"}, {" 10", "0"}, {" 20", "0"}, {" 11", "0"}, {" 21", "2"}});
        // 77 holds "0", 78 LINE, 79 " 8" and 80 the layer name "0", so the value is 80.
        layer0Zero = line2 + 3; // the layer name "0", followed by the group code 62
        lwpolyline = d.Entity("LWPOLYLINE", {{"  8", "WALLS"}});
        d.EndSection();
        eof = d.Entity("EOF");
    }
};

} // namespace

TEST_F(SearchTest, DataSearchStepsThroughTheHitsOfTheTypedType)
{
    const Fixture f;
    Load(f.d);
    struct Case {
        const char* typed;
        const char* buttons; // 'T' TOP, 'N' Next, 'L' Last
        std::vector<int> rows; // hit rows, 0 for a miss
    };
    // Trace for "line": TOP gives 43, Next 77, and the next Next misses. Last then starts from 77,
    // which the miss kept, and returns to 43, and a second Last misses. Row 69 holds "line" and is
    // never a hit.
    const Case cases[] = {
        // Typed in lower case, found in capitals; an entity typed in lower case in the file is never found.
        {"line", "TNNLL", {f.line1, f.line2, 0, f.line1, 0}},
        {" CIRCLE ", "TNL", {f.circle, 0, 0}},
        // All three kinds of OLE frame, whichever button.
        {"OLEFRAME", "TNNNLL",
         {f.ole2, f.ole, f.ole1, 0, f.ole, f.ole2}},
        {"OLE1FRAME", "TN", {f.ole1, 0}},
        // Every row is a candidate: the layer name "0" followed by the code 62.
        {"62", "TN", {f.layer0Zero, 0}},
        {"LWPOLYLINE", "T", {f.lwpolyline}},
        {"EOF", "T", {f.eof}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The start row carries over from the previous case, so each button string begins with 'T'
        // to search from the top.
        TypeSearch(c.typed);
        std::vector<int> rows;
        for (const char* b = c.buttons; *b; ++b)
            rows.push_back(After(*b));
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(SearchTest, MissReportsAndKeepsWhatWasShown)
{
    const Fixture f;
    Load(f.d);
    TypeSearch("CIRCLE");
    Top();
    ASSERT_EQ(StartRow(), f.circle);
    const TGridRect before = Form1->StringGrid1->Selection();
    const int top = Form1->StringGrid1->TopRow();
    // Cleared here so that only the beep of the failing Next is counted below.
    beeps.clear();
    Next();
    EXPECT_EQ(Status(), "見つかりません！");
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0].status, "見つかりません！");
    EXPECT_EQ(StartRow(), f.circle);
    EXPECT_EQ(Form1->Edit2->Text(), "CIRCLE");
    EXPECT_EQ(Form1->Edit19->Text(), "1");
    EXPECT_TRUE(Form1->Panel2->Visible());
    const TGridRect after = Form1->StringGrid1->Selection();
    EXPECT_EQ(std::tie(after.Left, after.Top, after.Right, after.Bottom),
              std::tie(before.Left, before.Top, before.Right, before.Bottom));
    EXPECT_EQ(Form1->StringGrid1->TopRow(), top);
    // The found range is reset to 0 on a miss, even though the start row still shows the circle's
    // row.
    EXPECT_EQ(std::make_pair(Form1->FFoundTop, Form1->FFoundBottom), std::make_pair(0, 0));
}

TEST_F(SearchTest, EmptySearchTextFindsNothingButAnyEntityNeedsNone)
{
    const Fixture f;
    Load(f.d);
    // Blank text misses with one beep in both typed-text modes, leaving the start row at 0.
    for (TMenuItem* mode : {Form1->ds1, Form1->ds3}) {
        Pick(mode);
        Form1->Edit2->SetText("   ");
        beeps.clear();
        Top();
        EXPECT_EQ(Status(), "見つかりません！");
        EXPECT_EQ(beeps.size(), 1u);
        EXPECT_EQ(StartRow(), 0);
    }
    // No text is typed here: any-entity mode writes the type it finds into the box.
    Pick(Form1->ds2);
    Top();
    EXPECT_EQ(StartRow(), f.line1);
    EXPECT_EQ(Form1->Edit2->Text(), "LINE");
}

TEST_F(SearchTest, AnyEntityFindsEachEntityInFileOrderAndNamesIt)
{
    const Fixture f;
    Load(f.d);
    Form1->Edit2->SetText("CIRCLE");
    // Picking ds2 empties and locks the box, whatever was typed before.
    Pick(Form1->ds2);
    EXPECT_EQ(Form1->Edit2->Text(), "");
    EXPECT_TRUE(Form1->Edit2->ReadOnly());

    std::vector<std::pair<int, std::string>> hits;
    // Collects TOP and then Next until the first miss. Row 69 (lower case), LWPOLYLINE at 91 and
    // EOF at 97 are absent from the expected hits.
    for (int row = After('T'); row != 0; row = After('N'))
        hits.emplace_back(row, Form1->Edit2->Text().str());
    const std::vector<std::pair<int, std::string>> expected = {
        {f.line1, "LINE"},  {f.ole2, "OLE2FRAME"}, {f.circle, "CIRCLE"}, {f.ole, "OLEFRAME"},
        {f.ole1, "OLE1FRAME"}, {f.line2, "LINE"}};
    EXPECT_EQ(hits, expected);

    // Last from the second line, back over the frames.
    EXPECT_EQ(After('L'), f.ole1);
    EXPECT_EQ(Form1->Edit2->Text(), "OLE1FRAME");
}

TEST_F(SearchTest, TextSearchFindsAdjacentRowsEitherWay)
{
    DrawingBuilder d;
    d.Lines(NumberedLines(9));
    // Nine rows come before, so first is 10 and its neighbour is 11. The two rows differ in case
    // and both match "circle".
    const int first = d.Lines({"  Circle one", "CIRCLE two"});
    d.Lines(NumberedLines(5));
    Load(d);
    Pick(Form1->ds3);
    TypeSearch("circle");
    EXPECT_EQ(After('T'), first);
    EXPECT_EQ(After('N'), first + 1);
    // Last starts one row up, so the hit right above is found.
    EXPECT_EQ(After('L'), first);
    EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(first));
    // From 10, Last starts one row up at 9 and finds nothing above. Edit4 then shows 9, the row it
    // started from.
    EXPECT_EQ(After('L'), 0);
    EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(first - 1));
    EXPECT_EQ(std::make_pair(Form1->FFoundTop, Form1->FFoundBottom), std::make_pair(0, 0));
}

TEST_F(SearchTest, LastAtTheStartDoesNothingAndNearItFindsNothing)
{
    const Fixture f;
    Load(f.d);
    TypeSearch("LINE");
    Form1->Edit4->SetText("kept");
    Form1->StatusBar1->SetSimpleText("kept");
    // There is no hit yet, so Last leaves Edit4 and the status text as set and does not beep.
    Last();
    EXPECT_EQ(Form1->Edit4->Text(), "kept");
    EXPECT_EQ(Status(), "kept");
    EXPECT_TRUE(beeps.empty());

    for (int row : {1, 2}) {
        // Clicking a cell makes its row the start row. For row 1, Last starts at 0 and Edit4 shows
        // that.
        ClickCell(1, row);
        ASSERT_EQ(StartRow(), row);
        EXPECT_EQ(After('L'), 0);
        EXPECT_EQ(Form1->Edit4->Text(), FormatLineNo(row - 1));
    }
}

TEST_F(SearchTest, NextStartsBelowTheClickedRowOrTheSectionJumpedTo)
{
    const Fixture f;
    Load(f.d);
    TypeSearch("LINE");
    // Row 45 lies inside the first LINE, which starts at 43, so Next finds the second one at 77.
    ClickCell(1, f.line1 + 2);
    EXPECT_EQ(After('N'), f.line2);

    Pick(Form1->ds2);
    // The ENTITIES section starts at row 39, and the first entity after it is at 43.
    Click(Form1->BitBtn9); // ENTITIES
    EXPECT_EQ(After('N'), f.line1);
}

TEST_F(SearchTest, HitIsShownAtTheTopWithItsTypeSelected)
{
    DrawingBuilder d;
    d.Section("ENTITIES");
    d.Lines(NumberedLines(40));
    // 4 section rows plus 40 numbered rows put the "0" line at 45 and POINT at 46.
    const int hit = d.Entity("POINT", {{"  8", "0"}, {" 10", "1"}});
    d.Lines(NumberedLines(40));
    d.EndSection();
    Load(d);
    TypeSearch("point");
    Top();
    // The "0" line is scrolled to the top, and the selection and current row sit on the type one
    // row below.
    EXPECT_EQ(Form1->StringGrid1->TopRow(), hit);
    const TGridRect s = Form1->StringGrid1->Selection();
    EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(1, hit + 1, 1, hit + 1));
    EXPECT_EQ(Form1->StringGrid1->Row(), hit + 1);
    EXPECT_EQ(Form1->Label20->Caption(), "ENTITIES SECTION");
    EXPECT_EQ(Form1->Edit12->Text(), "1");
    EXPECT_TRUE(Form1->Panel1->Visible());

    Pick(Form1->ds3);
    TypeSearch("line 3");
    Top();
    // The four section rows plus the third numbered line give 7. A text hit selects that row
    // itself, not the row below.
    const int textHit = 4 + 3;
    EXPECT_EQ(StartRow(), textHit);
    const TGridRect t = Form1->StringGrid1->Selection();
    EXPECT_EQ(std::make_tuple(t.Left, t.Top, t.Right, t.Bottom), std::make_tuple(1, textHit, 1, textHit));
    EXPECT_EQ(Form1->Label20->Caption(), "ENTITIES SECTION");
    // After a text hit Edit12 is empty and all three panels are hidden.
    EXPECT_EQ(Form1->Edit12->Text(), "");
    for (TPanel* p : {Form1->Panel1, Form1->Panel2, Form1->Panel3})
        EXPECT_FALSE(p->Visible());
}

TEST_F(SearchTest, ModesFromTheMenuAndTheLabel)
{
    const Fixture f;
    Load(f.d);
    const std::string placeholder = "       図形要素指定";
    struct Case {
        TMenuItem* TForm1::*item;
        const char* caption;
        bool comboEnabled, readOnly;
    };
    const Case cases[] = {{&TForm1::ds2, "*Data Search", false, true},
                          {&TForm1::ds3, "Text Search", false, false},
                          {&TForm1::ds1, "Data Search", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Form1->Edit2->SetText("");
        Form1->ComboBox1->SetText("ARC");
        // Picking any mode resets the combo to its placeholder, even over "ARC".
        Pick(Form1->*c.item);
        EXPECT_EQ(Form1->Label1->Caption(), c.caption);
        // The label grows and shrinks with its caption from its left edge: the whole caption shows.
        const QWidget* label = Form1->Label1->Widget();
        // The left edge stays at 523 while the width follows the caption's size hint.
        EXPECT_EQ(label->x(), 523);
        EXPECT_EQ(label->width(), label->sizeHint().width());
        for (TMenuItem* TForm1::*item : {&TForm1::ds1, &TForm1::ds2, &TForm1::ds3})
            EXPECT_EQ((Form1->*item)->Checked(), item == c.item);
        EXPECT_EQ(Form1->ComboBox1->Enabled(), c.comboEnabled);
        EXPECT_EQ(Form1->ComboBox1->Text().str(), placeholder);
        EXPECT_EQ(Form1->Edit2->ReadOnly(), c.readOnly);
    }

    // The label cycles the mode alone: after "*Data Search" from the menu the box stays read-only.
    Form1->Edit2->SetText("kept");
    // Picking ds2 makes the box read-only before the cycle starts. The double-click cycle keeps it
    // so in every mode, unlike picking from the menu.
    Pick(Form1->ds2);
    const std::vector<std::tuple<std::string, bool, bool, bool>> cycle = {
        {"Text Search", false, false, true}, {"Data Search", true, false, false}, {"*Data Search", false, true, false}};
    for (const auto& [caption, d1, d2, d3] : cycle) {
        QTest::mouseDClick(Form1->Label1->Widget(), Qt::LeftButton);
        EXPECT_EQ(Form1->Label1->Caption().str(), caption);
        EXPECT_EQ(std::make_tuple(Form1->ds1->Checked(), Form1->ds2->Checked(), Form1->ds3->Checked()),
                  std::make_tuple(d1, d2, d3));
        EXPECT_TRUE(Form1->Edit2->ReadOnly());
        EXPECT_FALSE(Form1->ComboBox1->Enabled());
    }
    Form1->Label1->SetCaption("other");
    QTest::mouseDClick(Form1->Label1->Widget(), Qt::LeftButton);
    EXPECT_EQ(Form1->Label1->Caption(), "other");
    // An unknown caption leaves the checked item as it was.
    EXPECT_TRUE(Form1->ds2->Checked());
    // A caption that names no mode searches nothing.
    Top();
    EXPECT_TRUE(beeps.empty());
}

TEST_F(SearchTest, TypeListFillsTheSearchBoxWithTheTypeName)
{
    // The window is activated so that the key clicks reach the focused combo.
    Activate();
    QComboBox* combo = static_cast<QComboBox*>(Form1->ComboBox1->Widget());
    Form1->ComboBox1->SetFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(Form1->Edit2->Text().str(), combo->itemText(combo->currentIndex()).left(10).trimmed().toStdString());
    // The loop is bounded to 40 steps so it ends even if DIMENSION is not in the list.
    for (int i = 0; i < 40 && combo->currentText().left(10).trimmed() != "DIMENSION"; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(Form1->Edit2->Text().str(), "DIMENSION");

    // Typed text is cut after its tenth byte, never inside a character of the input's encoding.
    struct Case {
        bool shiftJis;
        const char* typed;
        const char* box;
    };
    // Eight ASCII bytes plus a two-byte Shift-JIS character fill exactly ten bytes, while a
    // three-byte UTF-8 character would cross the tenth byte. In "  arc      x" the x is the
    // twelfth byte, so the first ten bytes trim to "arc".
    const Case cases[] = {{false, "ABCDEFGHあいう", "ABCDEFGH"},
                          {true, "ABCDEFGHあいう", "ABCDEFGHあ"},
                          {false, "  arc      x", "arc"},
                          {false, "ab", "ab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetShiftJisInput(c.shiftJis);
        // The line edit is cleared so that each commit is cut alone.
        combo->lineEdit()->clear();
        // Japanese comes from the input method, as a commit of the composed text.
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8(c.typed));
        QApplication::sendEvent(combo->lineEdit(), &typed);
        // QStringToBytes turns the expected text into bytes of the current input encoding, so one
        // expectation works for both encodings.
        EXPECT_EQ(Form1->Edit2->Text().str(), QStringToBytes(QString::fromUtf8(c.box)));
    }
    // Restores UTF-8 input for the rest of the run.
    SetShiftJisInput(false);

    // Leaving the erased box shows the placeholder again; the search box keeps the "" erasing gave it.
    Form1->ComboBox1->SetFocus();
    // Select all and then Backspace erase the combo's text as a user would.
    QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(Form1->Edit2->Text(), "");
    Form1->Edit4->SetFocus();
    EXPECT_EQ(Form1->ComboBox1->Text(), "       図形要素指定");
    EXPECT_EQ(Form1->Edit2->Text(), "");
    // Blanks are left alone.
    Form1->ComboBox1->SetFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), " ");
    Form1->Edit4->SetFocus();
    EXPECT_EQ(Form1->ComboBox1->Text(), " ");
}

TEST_F(SearchTest, DoubleClickOnTheSearchBoxTakesTheFoundEntityAsRange)
{
    const Fixture f;
    Load(f.d);
    QWidget* box = Form1->Edit2->Widget();
    QTest::mouseDClick(box, Qt::LeftButton);
    // Nothing has been found yet, so the double-click only beeps.
    EXPECT_EQ(beeps.size(), 1u); // nothing found yet

    TypeSearch("CIRCLE");
    Top();
    const int top = Form1->StringGrid1->TopRow();
    QTest::mouseDClick(box, Qt::LeftButton);
    // The circle runs from its "0" line at 59 to 64, the row before the next "0" line at 65.
    EXPECT_EQ(std::make_pair(Form1->FRangeTop, Form1->FRangeBottom), std::make_pair(f.circle, f.ole - 1));
    const TGridRect s = Form1->StringGrid1->Selection();
    EXPECT_EQ(std::make_tuple(s.Left, s.Top, s.Right, s.Bottom), std::make_tuple(0, f.circle, 0, f.ole - 1));
    EXPECT_EQ(Form1->Edit21->Text(), FormatLineNo(f.circle));
    EXPECT_EQ(Form1->Edit22->Text(), FormatLineNo(f.ole - 1));
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "CIRCLE");
    EXPECT_EQ(Form1->StringGrid1->TopRow(), top);
    EXPECT_EQ(StartRow(), f.circle);

    // The end marker has no "0" line after it: only a beep.
    TypeSearch("EOF");
    Top();
    // Cleared after TOP so that only the double-click's beep is counted.
    beeps.clear();
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(beeps.size(), 1u);
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "CIRCLE");
}

TEST_F(SearchTest, FoundEntityFromAnEarlierGridIsCutToTheRowsHeld)
{
    const Fixture f;
    Load(f.d);
    TypeSearch("LINE");
    Top();
    Next();
    // The second LINE, at row 77, is the found entity carried into the next loads.
    ASSERT_EQ(Form1->FFoundTop, f.line2);

    DrawingBuilder shorter;
    // This grid holds 80 rows, so the LINE's 14 rows no longer fit.
    shorter.Lines(NumberedLines(f.line2 + 3));
    Load(shorter, "shorter.dxf");
    beeps.clear();
    QTest::mouseDClick(Form1->Edit2->Widget(), Qt::LeftButton);
    EXPECT_TRUE(beeps.empty());
    // The range is cut at row 80, the last row held, without a beep.
    EXPECT_EQ(std::make_pair(Form1->FRangeTop, Form1->FRangeBottom), std::make_pair(f.line2, f.line2 + 3));

    DrawingBuilder tiny;
    tiny.Lines(NumberedLines(5));
    Load(tiny, "tiny.dxf");
    QTest::mouseDClick(Form1->Edit2->Widget(), Qt::LeftButton);
    EXPECT_EQ(beeps.size(), 1u);
    // With only 5 rows the entity's start at 77 is past the end, so it beeps and the range reads 1
    // to 5.
    EXPECT_EQ(std::make_pair(Form1->FRangeTop, Form1->FRangeBottom), std::make_pair(1, 5));
}

TEST_F(SearchTest, SearchesStayAvailableWhileALoadRuns)
{
    const Fixture f;
    Load(f.d);
    // In the middle of loading the same drawing again, the rows held so far are searched: at the fifth
    // line, four of them.
    int found = -1;
    int lines = 0;
    OnPump([&](int) {
        // Runs once, on the fifth pump counted while the progress form shows and the load runs.
        if (found == -1 && Form3->Visible() && LoadRunning(Form1) && ++lines == 5) {
            TypeSearch("SECTION");
            found = After('T');
        }
    });
    Drop({WriteFile("again.dxf", f.d.Text()).string()});
    // SECTION is on row 1, which the load has already written.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(Form1->FLineCount, f.d.Count());
}

TEST_F(SearchTest, TextSearchInShiftJisStartsOnlyAtACharacter)
{
    // Shift-JIS: 寸法 90 A1 96 40, ア 83 41, 表 95 5C, 竃 8A 96 (its trail byte is the first byte of 法), and
    // from the upper lead bytes 漓 E0 41 and 魵 FC 41.
    DrawingBuilder d;
    d.Lines({"\x90\xA1\x96\x40", "\x83\x41", "\x95\x5C", "\x90\xA1\x96\x40@", "\x95\x5C\\",
             "\x83\x41" "a", "\x8A\x96@", "\xE0\x41", "\xFC\x41"});
    Load(d);
    // Loading these bytes switches the input to Shift-JIS, which the commits below rely on.
    ASSERT_TRUE(ShiftJisInput());
    Pick(Form1->ds3);
    const struct {
        const char* typed;
        std::vector<int> rows; // TOP, then Next up to the miss
    } cases[] = {
        {"@", {4, 7, 0}},  {"a", {6, 0}},       {"A", {6, 0}},      {"\\", {5, 0}},
        {"法", {1, 4, 0}}, {"寸法", {1, 4, 0}}, {"表", {3, 5, 0}}, {"ア", {2, 6, 0}},
    };
    // "@" hits only rows 4 and 7, where it stands alone, and not row 1, where that byte ends a
    // character. "a" and "A" hit only row 6, so case is ignored, while rows 8 and 9 hold that byte
    // only as a trail byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Form1->Edit2->SetText("");
        // Typed through the input method, which commits the composed text.
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromUtf8(c.typed));
        QApplication::sendEvent(Form1->Edit2->Widget(), &typed);
        // TOP first, then Next until the first miss, which ends the list with 0.
        std::vector<int> rows{After('T')};
        while (rows.back() != 0)
            rows.push_back(After('N'));
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(SearchTest, SearchesDuringALoadSeeOnlyTheRowsItHasWritten)
{
    DrawingBuilder before;
    before.Lines(NumberedLines(899));
    before.Entity("CIRCLE", {{" 40", "1"}});
    before.Lines(NumberedLines(97));
    Load(before, "before.dxf");
    // 899 rows plus the 4 circle rows plus 97 give 1000, with the circle's "0" line at row 900.
    ASSERT_EQ(Form1->FLineCount, 1000);

    DrawingBuilder after;
    for (int r = 1; r <= 300; ++r)
        after.Lines({"new " + std::to_string(r)});
    struct Found {
        int text = -1, textOfTheLoad = -1, entity = -1;
        std::string jump;
    } found;
    OnPump([&](int) {
        // Once row 250 of the new file is written, rows 251 to 1000 still hold the drawing before.
        if (found.text != -1 || !LoadRunning(Form1) || Form1->StringGrid1->Cells(1, 250) != "new 250")
            return;
        // found.text is set below, so the hook does its searches only once.
        Pick(Form1->ds3);
        TypeSearch("line");
        // Rows 251 to 1000 still hold numbered lines of the earlier drawing, yet "line" misses:
        // only written rows are searched.
        found.text = After('T');
        TypeSearch("new 250");
        found.textOfTheLoad = After('T');
        Pick(Form1->ds1);
        TypeSearch("CIRCLE");
        // The circle at row 900 lies beyond the written rows and is not found.
        found.entity = After('T');
        Form1->Edit4->SetText("");
        QTest::keyClicks(Form1->Edit4->Widget(), "900");
        // A jump to row 900 reports a miss for the same reason.
        Click(Form1->BitBtn2);
        found.jump = Status();
    });
    Drop({WriteFile("after.dxf", after.Text()).string()});
    EXPECT_EQ(found.text, 0);
    EXPECT_EQ(found.textOfTheLoad, 250);
    EXPECT_EQ(found.entity, 0);
    EXPECT_EQ(found.jump, "見つかりません！");
    EXPECT_EQ(Form1->FLineCount, 300);
}

TEST_F(SearchTest, SearchesBeforeALoadWroteARowFindNothingOfTheFileBefore)
{
    DrawingBuilder before;
    before.Entity("CIRCLE", {{" 40", "1"}});
    before.Lines(NumberedLines(20));

    // The new file's ENTITIES section starts at its fifth line.
    const std::string after =
        WriteFile("after.dxf", "0\nSECTION\n2\nHEADER\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n").string();
    const struct {
        const char* what;
        TMenuItem* TForm1::*mode;
        int pump; // of the line loop, before its line is stored
    } cases[] = {
        {"whole file, first line", &TForm1::Open1, 1},
        {"section, still looking for it", &TForm1::Open6, 4},
    };
    // The load mode a dropped file is loaded in, picked with the dialog cancelled.
    const auto setMode = [this](TMenuItem* item) {
        // The dialog is scripted to cancel, so picking the item only sets the load mode.
        ScriptOpenDialog({""});
        Pick(item);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round reloads the earlier drawing in whole-file mode first, so the circle is on row
        // 1 again.
        setMode(Form1->Open1);
        Load(before, "before.dxf");
        setMode(Form1->*c.mode);
        std::vector<int> found;
        int linePumps = 0;
        OnPump([&](int) {
            // Counts pumps only while the load runs and the progress form shows, and acts on the
            // case's pump.
            if (!LoadRunning(Form1) || !Form3->Visible() || ++linePumps != c.pump)
                return;
            Pick(Form1->ds3);
            TypeSearch("line");
            found.push_back(After('T'));
            Pick(Form1->ds1);
            TypeSearch("CIRCLE");
            found.push_back(After('T'));
        });
        Drop({after});
        // Clears the hook, which holds references to this round's locals, before the next Load
        // pumps.
        OnPump([](int) {});
        // Both searches miss because no row of the new file is written yet and the old rows are
        // not searched.
        EXPECT_EQ(found, (std::vector<int>{0, 0}));
    }
}

TEST_F(SearchTest, TextSearchDuringALoadReadsItsRowsInTheNewFilesEncoding)
{
    // "@" after a character: in Shift-JIS 寸法 (90 A1 96 40), whose last byte is no "@"; in UTF-8 あ (E3 81 82),
    // which read as Shift-JIS would swallow the "@" after it.
    const struct {
        const char* what;
        std::string before, after;
        int found;
    } cases[] = {
        {"Shift-JIS after UTF-8", "あ\nx\nx\n", "\x90\xA1\x96\x40\nx\n\x90\xA1\x96\x40@\n", 3},
        {"UTF-8 after Shift-JIS", "\x90\xA1\x96\x40\nx\nx\n", "あ@\nx\nx\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drop({WriteFile("before.dxf", c.before).string()});
        Pick(Form1->ds3);
        int found = -1;
        int lines = 0;
        OnPump([&](int) {
            // At the fourth line the first three are written.
            if (found == -1 && Form3->Visible() && LoadRunning(Form1) && ++lines == 4) {
                TypeSearch("@");
                found = After('T');
            }
        });
        // The extra "x" line gives the file a fourth line, so the fourth pump happens.
        Drop({WriteFile("after.dxf", c.after + "x\n").string()});
        // Row 3 in Shift-JIS, where row 1's last byte is no "@"; row 1 in UTF-8, where the "@"
        // follows a whole character.
        EXPECT_EQ(found, c.found);
        // Clears the hook so the next round's first Drop does not run it.
        OnPump([](int) {});
    }
}
