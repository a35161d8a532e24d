// Printing all rows or the program's row range, page by page, on a recording printer and to a PDF file.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <tuple>

#include "LoadTestSupport.h"
#include "RecordingPrinter.h"
#include "platform/Seams.h"
#include "platform/TextCodec.h"

namespace {

// The status text a refused selection print leaves, compared byte for byte with Status().
const std::string kNoSelection = "選択された行がありません！";

// The header printed at y 70 on the first page; with no file loaded it is printed with an empty
// name.
std::string Header(const std::string& fileName) { return "***** Input File名 = " + fileName + " *****"; }

// A printed row: the row's formatted number, two spaces, then the row's text.
std::string RowLine(int row, const std::string& text) { return FormatLineNo(row).str() + "  " + text; }

// Runs a shell command and returns everything it wrote to standard output, read in 4096-byte
// chunks. If popen fails, the pointer is null, nothing is read and the result is empty; otherwise
// the unique_ptr closes the pipe with pclose on return.
std::string CommandOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, n);
    return text;
}

// One word's box in points, as pdftotext -bbox reports it.
struct PdfWord {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct PdfPage {
    double width, height;
    std::vector<PdfWord> words;
};

// The words of each page with their boxes in points, as pdftotext reads them back.
std::vector<PdfPage> PdfWords(const std::string& pdf)
{
    std::vector<PdfPage> pages;
    std::istringstream html(CommandOutput("pdftotext -bbox '" + pdf + "' -"));
    for (std::string line; std::getline(html, line);) {
        PdfPage page{};
        PdfWord word{};
        int textStart = 0;
        // A page line starts a new page entry. Words are appended to the last page, and any word
        // before the first page is dropped.
        if (std::sscanf(line.c_str(), " <page width=\"%lf\" height=\"%lf\"", &page.width, &page.height) == 2) {
            pages.push_back(page);
        } else if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%n",
                               &word.xMin, &word.yMin, &word.xMax, &word.yMax, &textStart) == 4 &&
                   textStart > 0 && !pages.empty()) {
            // The word's text runs from there up to "</word>".
            word.text = line.substr(static_cast<std::size_t>(textStart));
            word.text.erase(word.text.find("</word>"));
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

} // namespace

// Each test starts with a recording printer whose pages are 6600 high, and TearDown removes the
// installed printer before the base teardown runs.
class PrintingTest : public LoadTest {
protected:
    void SetUp() override
    {
        LoadTest::SetUp();
        UsePageHeight(6600);
    }
    void TearDown() override
    {
        SetPrinter(nullptr);
        LoadTest::TearDown();
    }

    void UsePageHeight(int height)
    {
        // recorder only views the printer now held through SetPrinter, so every place that
        // installs a new printer also updates recorder.
        auto printer = std::make_unique<RecordingPrinter>(height);
        recorder = printer.get();
        SetPrinter(std::move(printer));
    }

    // The print dialog answers with this range, or is cancelled.
    void ScriptPrintDialog(std::optional<TPrintRange> range)
    {
        // Replaces the program's print dialog. Each call counts itself and checks that a selection
        // may be chosen and page numbers may not. It then cancels when range is empty, or sets the
        // range and confirms.
        seams::printDialog = [this, range](TPrintDialog& dialog) {
            ++dialogs;
            EXPECT_TRUE(dialog.AllowSelection);
            EXPECT_FALSE(dialog.AllowPageNums);
            if (!range)
                return false;
            dialog.PrintRange = *range;
            return true;
        };
    }

    // The row lines of every page, as row numbers and texts in page order.
    std::vector<PrintedText> RowLines() const
    {
        // The header is the only text at y 70, since rows start at 210 and step by 70, so skipping
        // y 70 leaves the row lines of every page.
        std::vector<PrintedText> lines;
        for (const auto& page : recorder->pages)
            for (const PrintedText& t : page)
                if (t.y != 70)
                    lines.push_back(t);
        return lines;
    }

    RecordingPrinter* recorder = nullptr;
    int dialogs = 0;
};

// At height 6600 a page holds 6600 / 70 - 3 = 91 rows, starting at y 210 and 70 apart, and the
// first page also carries the header above them. The 1000 rows therefore fill ten pages of 91 and
// an eleventh of 90, and printing leaves the status unchanged without beeping.
TEST_F(PrintingTest, AllRowsFillPagesBelowTheHeaderOfTheFirst)
{
    const std::string path = WriteFile("rows.txt", NumberedLines(1000)).string();
    LoadWholeFile(Form1, path);
    ScriptPrintDialog(TPrintRange::prAllPages);
    const std::string status = Status();
    Pick(Form1->Print1);

    EXPECT_EQ(recorder->jobs, 1);
    EXPECT_EQ(recorder->ended, 1);
    ASSERT_EQ(recorder->pages.size(), 11u);
    EXPECT_EQ(recorder->pages[0][0], (PrintedText{300, 70, Header(path)}));
    int row = 0;
    for (std::size_t p = 0; p < recorder->pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const auto& page = recorder->pages[p];
        const std::size_t header = p == 0 ? 1 : 0;
        EXPECT_EQ(page.size() - header, p < 10 ? 91u : 90u);
        for (std::size_t i = header; i < page.size(); ++i) {
            ++row;
            EXPECT_EQ(page[i], (PrintedText{300, 210 + static_cast<int>(i - header) * 70,
                                            RowLine(row, "line" + std::to_string(row))}));
        }
    }
    EXPECT_EQ(row, 1000);
    EXPECT_EQ(Status(), status);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(PrintingTest, SelectionPrintsTheRangeTheProgramMade)
{
    const std::string path = DataPath("sections.dxf");
    LoadWholeFile(Form1, path);
    Click(Form1->BitBtn9); // ENTITIES
    // The section button leaves a selection over several rows starting at column 0, which is the
    // kind of range prSelection prints.
    const TGridRect s = Form1->StringGrid1->Selection();
    ASSERT_EQ(s.Left, 0);
    ASSERT_LT(s.Top, s.Bottom);
    ScriptPrintDialog(TPrintRange::prSelection);
    Pick(Form1->Print1);
    ASSERT_EQ(recorder->pages.size(), 1u);
    EXPECT_EQ(recorder->pages[0][0], (PrintedText{300, 70, Header(path)}));
    const std::vector<PrintedText> lines = RowLines();
    // Exactly the selected rows are printed, each with its row number and column-1 text, all on
    // one page.
    ASSERT_EQ(static_cast<int>(lines.size()), s.Bottom - s.Top + 1);
    for (int r = s.Top; r <= s.Bottom; ++r)
        EXPECT_EQ(lines[static_cast<std::size_t>(r - s.Top)].text, RowLine(r, Cell(1, r)));

    // A two-click range too, picked upwards.
    recorder->pages.clear();
    const int top = Form1->StringGrid1->TopRow();
    DoubleClickCell(1, top + 4);
    ClickCell(1, top);
    Pick(Form1->Print1);
    const std::vector<PrintedText> range = RowLines();
    // The range prints top to bottom, five rows, although it was picked upwards.
    ASSERT_EQ(range.size(), 5u);
    EXPECT_EQ(range.front().text, RowLine(top, Cell(1, top)));
    EXPECT_EQ(range.back().text, RowLine(top + 4, Cell(1, top + 4)));
    EXPECT_TRUE(beeps.empty());
}

TEST_F(PrintingTest, SelectionOnlyCoversDataRows)
{
    LoadWholeFile(Form1, WriteFile("rows.txt", NumberedLines(12)).string());
    // A selection running past the last of the 12 data rows prints only up to row 12. A selection
    // of row 0 alone prints the fixed title row, whose cells give the column titles checked after
    // the loop.
    const struct {
        const char* what;
        int top, bottom;
        std::vector<int> rows;
    } cases[] = {
        {"past the data rows", 10, 40, {10, 11, 12}},
        {"the fixed corner cell of a jump that found nothing", 0, 0, {0}},
    };
    ScriptPrintDialog(TPrintRange::prSelection);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->pages.clear();
        SelectCells(Form1, c.top, c.bottom, 0, 0);
        Pick(Form1->Print1);
        std::vector<std::string> printed, expected;
        for (const PrintedText& t : RowLines())
            printed.push_back(t.text);
        for (const int r : c.rows)
            expected.push_back(Cell(0, r) + "  " + Cell(1, r));
        EXPECT_EQ(printed, expected);
    }
    // RowLines still holds the last case's print, whose one line is row 0's.
    EXPECT_EQ(RowLines().front().text, "  LineNo    dxf Data");
}

TEST_F(PrintingTest, RefusalsAndNothingToPrint)
{
    // Nothing loaded: the header alone, with an empty name.
    ScriptPrintDialog(TPrintRange::prAllPages);
    Pick(Form1->Print1);
    ASSERT_EQ(recorder->pages.size(), 1u);
    EXPECT_EQ(recorder->pages[0], (std::vector<PrintedText>{{300, 70, Header("")}}));

    LoadWholeFile(Form1, WriteFile("rows.txt", NumberedLines(30)).string());
    // jobs is reset so that the check below counts only jobs started after this point.
    recorder->jobs = 0;
    const std::string status = Status();
    ScriptPrintDialog(std::nullopt);
    // The cancelled dialog is the second one shown. Cancelling starts no job, leaves the status
    // unchanged and does not beep.
    Pick(Form1->Print1);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(recorder->jobs, 0);
    EXPECT_EQ(Status(), status);
    EXPECT_TRUE(beeps.empty());

    // A mouse selection, and the single cell a click leaves, reach column 1.
    ScriptPrintDialog(TPrintRange::prSelection);
    // A drag from row 3 to row 8 in the text column gives a selection starting at column 1, unlike
    // the ranges the program makes from column 0.
    QTest::mousePress(Form1->StringGrid1->Viewport(), Qt::LeftButton, {},
                      Form1->StringGrid1->CellRect(1, 3).center());
    QTest::mouseMove(Form1->StringGrid1->Viewport(), Form1->StringGrid1->CellRect(1, 8).center());
    QTest::mouseRelease(Form1->StringGrid1->Viewport(), Qt::LeftButton, {},
                        Form1->StringGrid1->CellRect(1, 8).center());
    const TGridRect dragged = Form1->StringGrid1->Selection();
    ASSERT_EQ(std::make_tuple(dragged.Left, dragged.Top, dragged.Right, dragged.Bottom), std::make_tuple(1, 3, 1, 8));
    // Both the dragged selection and, on the second pass, the single cell left by ClickCell(1, 4)
    // are refused: no job, the refusal status and one more beep each time. The beep records the
    // status as it stood before the refusal text was set.
    for (int i = 0; i < 2; ++i) {
        Pick(Form1->Print1);
        EXPECT_EQ(recorder->jobs, 0);
        EXPECT_EQ(Status(), kNoSelection);
        ASSERT_EQ(beeps.size(), static_cast<std::size_t>(i + 1));
        EXPECT_NE(beeps.back().status, kNoSelection); // the beep comes before the text
        ClickCell(1, 4);
    }
}

TEST_F(PrintingTest, PagesShorterThanFourPitchesCarryOneRowEach)
{
    LoadWholeFile(Form1, WriteFile("rows.txt", NumberedLines(3)).string());
    // A page holds height / 70 - 3 rows but at least one: 349 gives 1, 279 gives 0 and height 0
    // gives -3. Even so, each of the three rows lands alone on its own page at y 210.
    for (const int height : {0, 100, 279, 280, 349}) {
        SCOPED_TRACE(height);
        UsePageHeight(height);
        ScriptPrintDialog(TPrintRange::prAllPages);
        Pick(Form1->Print1);
        ASSERT_EQ(recorder->pages.size(), 3u);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(recorder->pages[static_cast<std::size_t>(p)].back(),
                      (PrintedText{300, 210, RowLine(p + 1, "line" + std::to_string(p + 1))}));
    }
}

TEST_F(PrintingTest, PrintIsRefusedWhileALoadRuns)
{
    const std::string path = WriteFile("rows.txt", NumberedLines(50)).string();
    // The pump callback runs while the load is under way. At the tenth pump a print is tried; it
    // must be refused before any dialog, with one beep and no job, while the load still finishes
    // all 50 lines and keeps its opening status.
    OnLinePump([this](int pump) {
        if (pump == 10)
            Pick(Form1->Print1); // an unscripted dialog would fail the test
    });
    LoadWholeFile(Form1, path);
    EXPECT_EQ(recorder->jobs, 0);
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(Form1->FLineCount, 50);
    EXPECT_EQ(Status(), kOpening + path);
}

TEST_F(PrintingTest, ALongRowIsPrintedUpToThePapersRightEdgeCutBetweenCharacters)
{
    // Rows far wider than the paper: Shift-JIS from a character's first and second byte, and UTF-8.
    const std::string sjis = "\x90\xA1\x96\x40", utf8 = "寸法";
    std::string sjisRow, utf8Row;
    for (int i = 0; i < 5000; ++i) {
        sjisRow += sjis;
        utf8Row += utf8;
    }
    LoadWholeFile(Form1, WriteFile("long.txt", "short\n" + sjisRow + "\nx" + sjisRow + "\n" + utf8Row + "\n").string());
    // With rows drawn from x 300, the second argument of 1000 leaves the 700 pixels counted below.
    auto printer = std::make_unique<RecordingPrinter>(6600, 1000);
    recorder = printer.get();
    SetPrinter(std::move(printer));
    ScriptPrintDialog(TPrintRange::prAllPages);
    Pick(Form1->Print1);

    const std::vector<PrintedText> lines = RowLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, RowLine(1, "short"));
    // 700 pixels from the left edge to the paper's: no more than four bytes a pixel.
    constexpr std::size_t kMostBytes = 700 * 4 + 4;
    for (int r = 2; r <= 4; ++r) {
        SCOPED_TRACE(r);
        const std::string& printed = lines[static_cast<std::size_t>(r - 1)].text;
        const std::string whole = RowLine(r, Cell(1, r));
        EXPECT_EQ(whole.compare(0, printed.size(), printed), 0);
        EXPECT_LE(printed.size(), kMostBytes);
        EXPECT_GT(printed.size(), kMostBytes - 4);
        // Whole characters only, the last one too.
        const QString shown = BytesToQString(printed);
        // Decoding the printed bytes must give no '?' or replacement character, which a cut inside
        // a character would produce.
        EXPECT_FALSE(shown.contains('?') || shown.contains(QChar::ReplacementCharacter));
        EXPECT_TRUE(shown.endsWith(u'寸') || shown.endsWith(u'法'));
    }
}

class RealPrinterTest : public PrintingTest {
protected:
    // Calls LoadTest::SetUp directly, so no recording printer is installed and recorder stays
    // null. Printer() then gives the printer whose QPrinter ToFile redirects.
    void SetUp() override
    {
        LoadTest::SetUp();
        SetPrinter(nullptr);
    }

    static QPrinter* ToFile(const std::string& path)
    {
        // Points the program's QPrinter at a Letter-size PDF file and returns it, so a test can
        // change the page size afterwards.
        QPrinter* printer = Printer()->QtPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(path));
        printer->setPageSize(QPageSize(QPageSize::Letter));
        return printer;
    }
};

TEST_F(RealPrinterTest, PdfFileHoldsTheHeaderAndTheRowsInOrder)
{
    const std::string path = WriteFile("rows.txt", NumberedLines(100)).string();
    LoadWholeFile(Form1, path);
    const std::string pdf = (TempDir() / "out.pdf").string();
    ToFile(pdf);
    // A page of 6434 holds 6434 / 70 - 3 = 88 rows, so 100 rows split into 88 on the first page
    // and 12 on the second.
    ASSERT_EQ(Printer()->PageHeight(), 6434); // Letter, less Qt's margins of 10 points
    ScriptPrintDialog(TPrintRange::prAllPages);
    Pick(Form1->Print1);
    ASSERT_TRUE(messageBoxes.empty()) << messageBoxes[0].text;

    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    ASSERT_NE(text.find(Header(path)), std::string::npos) << text;
    EXPECT_LT(text.find(Header(path)), text.find("line1"));
    // Rows in order, 88 on the first page and the rest on the second.
    const std::regex rowLine(R"(^\s*(\d+)\s+line(\d+)\s*$)");
    int expected = 0, pages = 1;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        // pdftotext starts each new page with a form feed, and exactly 88 rows must have been seen
        // by the first one.
        if (!line.empty() && line[0] == '\f') {
            line.erase(0, 1);
            ++pages;
            EXPECT_EQ(expected, 88);
        }
        std::smatch m;
        // Lines that are not a row number followed by "line" and a number, such as the header, are
        // skipped.
        if (!std::regex_match(line, m, rowLine))
            continue;
        ++expected;
        EXPECT_EQ(std::stoi(m[1]), expected);
        EXPECT_EQ(std::stoi(m[2]), expected);
    }
    EXPECT_EQ(expected, 100);
    EXPECT_EQ(pages, 2);
}

TEST_F(RealPrinterTest, EveryLineLiesInsideThePaperClearOfItsEdges)
{
    const std::string path = DataPath("cad/r12_sjis.dxf");
    LoadWholeFile(Form1, path);
    ScriptPrintDialog(TPrintRange::prAllPages);
    constexpr double kClear = 4 / 25.4 * 72; // 4 mm in points
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(size);
        const std::string pdf = (TempDir() / "paper.pdf").string();
        QPrinter* printer = ToFile(pdf);
        printer->setPageSize(QPageSize(size));
        // The program's page height is the printable rectangle's, which is shorter than the paper
        // by the margins.
        EXPECT_EQ(Printer()->PageHeight(), qRound(printer->pageRect(QPrinter::DevicePixel).height()));
        EXPECT_LT(Printer()->PageHeight(), qRound(printer->paperRect(QPrinter::DevicePixel).height()));
        Pick(Form1->Print1);
        ASSERT_TRUE(messageBoxes.empty()) << messageBoxes[0].text;

        // The first word of each line: the header's on the first page, then the row numbers in order.
        std::vector<std::string> firstWords;
        std::vector<PdfPage> pages = PdfWords(pdf);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            std::vector<PdfWord>& words = pages[p].words;
            // Sorting by top and then left lets each line be found as a run of words whose tops
            // lie within 3 points of the run's first top. The leftmost word of that run is the
            // line's first word.
            std::sort(words.begin(), words.end(),
                      [](const PdfWord& a, const PdfWord& b) { return std::tie(a.yMin, a.xMin) < std::tie(b.yMin, b.xMin); });
            // first points into words, which is not changed while the loop runs, so the pointer
            // stays valid.
            const PdfWord* first = nullptr;
            double top = 0;
            for (const PdfWord& w : words) {
                EXPECT_GE(w.xMin, kClear) << "page " << p + 1 << " " << w.text;
                EXPECT_GE(w.yMin, kClear) << "page " << p + 1 << " " << w.text;
                EXPECT_LE(w.xMax, pages[p].width - kClear) << "page " << p + 1 << " " << w.text;
                EXPECT_LE(w.yMax, pages[p].height - kClear) << "page " << p + 1 << " " << w.text;
                // Words of one line start within a few points of each other, lines 8.4 points apart.
                if (!first || w.yMin - top > 3) {
                    if (first)
                        firstWords.push_back(first->text);
                    first = &w;
                    top = w.yMin;
                } else if (w.xMin < first->xMin) {
                    first = &w;
                }
            }
            if (first)
                firstWords.push_back(first->text);
        }
        // The first words must be the header's stars and then every row number in order, so no row
        // was lost, repeated or split across lines.
        std::vector<std::string> expected{"*****"};
        for (int r = 1; r <= Form1->FLineCount; ++r)
            expected.push_back(std::to_string(r));
        EXPECT_EQ(firstWords, expected);
        // The page count is the row count divided by rows per page, rounded up. On Letter, 6434 /
        // 70 - 3 = 88 rows per page, so 200 rows would need (200 + 87) / 88 = 3 pages.
        const std::size_t rowsPerPage = static_cast<std::size_t>(Printer()->PageHeight() / 70 - 3);
        EXPECT_EQ(pages.size(), (static_cast<std::size_t>(Form1->FLineCount) + rowsPerPage - 1) / rowsPerPage);
    }
}

TEST_F(RealPrinterTest, AJobThatCannotBeWrittenIsReported)
{
    // The folder does not exist, so the PDF cannot be written. The failure must surface as one
    // message box naming the file, and no file may appear.
    const std::string pdf = (TempDir() / "no-such-folder" / "out.pdf").string();
    ToFile(pdf);
    ScriptPrintDialog(TPrintRange::prAllPages);
    Pick(Form1->Print1);
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_NE(messageBoxes[0].text.find(pdf), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // The printer is usable again once the file can be written.
    ToFile((TempDir() / "out.pdf").string());
    // A later print to a writable path must succeed without a new message box, so the failed job
    // blocks nothing after it.
    Pick(Form1->Print1);
    EXPECT_EQ(messageBoxes.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(TempDir() / "out.pdf"));
}

TEST_F(RealPrinterTest, SystemDialogOffersAllOrTheSelectionAndPrintsTheChoice)
{
    const std::string path = DataPath("sections.dxf");
    LoadWholeFile(Form1, path);
    Click(Form1->BitBtn5); // HEADER
    const TGridRect s = Form1->StringGrid1->Selection();
    const std::string pdf = (TempDir() / "dialog.pdf").string();
    ToFile(pdf);
    // With the seam cleared, the real QPrintDialog runs. The zero-delay timer fires inside the
    // dialog's modal loop; it finds the visible dialog among the top-level widgets, records the
    // range choices that are not hidden, picks the selection and accepts.
    seams::printDialog = nullptr;
    std::vector<std::string> offered;
    QTimer::singleShot(0, [&] {
        QPrintDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
                dialog = d;
        ASSERT_TRUE(dialog);
        // Not hidden, though the dialog's options part may be folded away.
        for (QRadioButton* b : dialog->findChild<QWidget*>("gbPrintRange")->findChildren<QRadioButton*>())
            if (!b->isHidden())
                offered.push_back(b->objectName().toStdString());
        if (auto* selection = dialog->findChild<QRadioButton*>("printSelection"))
            selection->setChecked(true);
        dialog->accept();
    });
    Pick(Form1->Print1);
    // Only All and Selection may be offered as print ranges.
    EXPECT_EQ(offered, (std::vector<std::string>{"printAll", "printSelection"}));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    std::vector<std::string> rows;
    // Row lines start with their row number, while the header starts with stars and does not
    // match. The numbers must therefore run exactly from the selection's top to its bottom.
    const std::regex rowLine(R"(^\s*(\d+)\s.*$)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch m; std::regex_match(line, m, rowLine))
            rows.push_back(m[1]);
    ASSERT_EQ(static_cast<int>(rows.size()), s.Bottom - s.Top + 1) << text;
    EXPECT_EQ(rows.front(), std::to_string(s.Top));
    EXPECT_EQ(rows.back(), std::to_string(s.Bottom));
}
