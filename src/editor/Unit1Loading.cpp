// Whole-file and section loading into the line grid.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "datasheet/Unit2.h"
#include "editor/ByteProgress.h"
#include "editor/LineReader.h"
#include "editor/LineTally.h"
#include "editor/Unit1.h"
#include "platform/SmallBytes.h"
#include "platform/TextCodec.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

namespace {

const char* const kReadingCaption = "ファイルを読込中です！";
const char* const kCancelled = "強制中断しました。 ファイルの保存はできません！";
const char* const kLineOver = "LineOver! 制限を越えたLineは表示されていません！";

// Marks a load as running for as long as it lives, also when a conversion error ends the load.
class LoadScope {
public:
    explicit LoadScope(TForm1* form) : form_(form)
    {
        ++form_->FLoadDepth;
        form_->FLoadedRows = 0;
    }
    ~LoadScope() { --form_->FLoadDepth; }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    TForm1* form_;
};

bool OpenInput(TForm1* form, LineReader& reader)
{
    if (reader.Open(form->FInputFileName.c_str())) {
        reader.Digest();
        return true;
    }
    ReportUnreadable(form);
    return false;
}

// The steps both loaders take once their file is open, up to the first line.
void StartReading(TForm1* form, const AnsiString& status)
{
    Form3->ProgressBar1->SetPosition(0);
    Form3->SetCaption(kReadingCaption);
    Form3->Show();
    form->StatusBar1->SetSimpleText(status);
    form->Repaint();
    form->FCursorRow = 1;
    form->FCutRow = 0;
    form->FFirstFileLine = 0;
    form->FLastFileLine = 0;
    form->FSectionName = "";
    form->FLoadCancel = 0;
    // The rows written from here on are the new file's, UTF-8 until a row shows otherwise.
    SetShiftJisInput(false);
    form->Save1->SetEnabled(true);
    form->SaveAs1->SetEnabled(true);
}

// Reads the lines of a load: one message pump per line, the cancel test, the bytes read and the bar.
class LinePass {
public:
    LinePass(TForm1* form, LineReader& reader) : form_(form), reader_(reader), progress_(reader.Size()) {}

    // False at the end of the file, and after a cancel or a read error, which it reports.
    // Runs once a line: kept inline, with its rare branches out of line.
    [[gnu::always_inline]] bool Next(std::string_view& line)
    {
        if (!reader_.Next(line)) {
            if (reader_.Failed())
                Cancel();
            return false;
        }
        if (!Pumped())
            return false;
        Counted(CountedLineBytes(line, reader_.EndedInLineFeed()));
        return true;
    }

    // Once nothing more is stored: the next block of whole lines, read with one pump and one cancel test for
    // all of them. kNoBlock when the reader holds no whole block (the lines then come one by one from Next).
    enum Block { kBlock, kNoBlock, kStop };
    Block NextBlock(std::string_view& lines)
    {
        if (!reader_.TakeBlock(kBlockBytes, lines))
            return kNoBlock;
        return Pumped() ? kBlock : kStop;
    }

    // Lines handled: their bytes as read.
    [[gnu::always_inline]] void Counted(long long bytes)
    {
        form_->FBytesRead += bytes;
        progress_.Update(form_->FBytesRead);
    }

    // Column 1 keeps the line as read; column 0 is numbered when the load finishes.
    void Store(int row, std::string_view line)
    {
        form_->StringGrid1->SetCell(1, row, line);
        form_->FLoadedRows = row;
        if (!foreignBytes_ && HasHighByte(line) && !IsValidUtf8(line)) {
            foreignBytes_ = true;
            // Searches during the load then read its rows as Shift-JIS.
            SetShiftJisInput(true);
        }
    }

    // Bytes that are not UTF-8 in the rows stored: the file is Shift-JIS.
    bool ForeignBytes() const { return foreignBytes_; }

private:
    // Small enough that the bar moves on by well under a step per block of a big file.
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    // Pumps messages; false after a cancel, which it reports.
    [[gnu::always_inline]] bool Pumped()
    {
        Application->ProcessMessages();
        // Closing the main window ends the load as a cancel does.
        if (form_->FLoadCancel != 0 || Application->Terminated()) {
            Cancel();
            return false;
        }
        return true;
    }

    // Eight bytes at a time: most lines are shorter than that and take one word.
    static bool HasHighByte(std::string_view s)
    {
        std::uint64_t any = 0;
        for (; s.size() > 8; s.remove_prefix(8)) {
            std::uint64_t word;
            std::memcpy(&word, s.data(), 8);
            any |= word;
        }
        return ((any | SmallBytes(s)) & 0x8080808080808080ULL) != 0;
    }

    [[gnu::cold, gnu::noinline]] void Cancel()
    {
        form_->Save1->SetEnabled(false);
        form_->SaveAs1->SetEnabled(false);
        form_->StatusBar1->SetSimpleText(kCancelled);
        SoundBeep();
    }

    TForm1* form_;
    LineReader& reader_;
    ByteProgress progress_;
    bool foreignBytes_ = false;
};

// The grid and the line count after a load: `rows` data rows, or none with an empty grid.
void FinishRows(TForm1* form, bool any, int rows)
{
    TStringGrid* grid = form->StringGrid1;
    // Rows an earlier load or a restarted section left further down must not outlive this load.
    grid->DropCellsFrom(any ? rows + 1 : 1);
    grid->SetNumberedRows(any ? rows : 0);
    if (!any) {
        form->FLineCount = 0;
        form->Edit1->SetText("0");
        form->RadioGroup1->SetItemIndex(-1);
        for (int r = 1; r <= 20; ++r) {
            grid->SetCell(0, r, "");
            grid->SetCell(1, r, "");
        }
        grid->SetRowCount(21);
        return;
    }
    form->RadioGroup1->SetItemIndex(0);
    grid->SetRowCount(rows + 1);
    form->FLineCount = rows;
    // The load still runs, but its rows are all in place: what reads them from here on, the section starts
    // first, reads every one, not only those up to the last row written.
    form->FLoadedRows = rows;
    form->Edit1->SetText(AnsiString(rows));
    FindSectionStarts(form);
    if (grid->RowCount() < 21) {
        for (int r = grid->RowCount(); r <= 20; ++r) {
            grid->SetCell(0, r, "");
            grid->SetCell(1, r, "");
        }
        grid->SetRowCount(21);
    }
}

// The end of a load: which lines of `fileName` the grid's rows stand for, so that no save needs to work
// it out again, and what the load read of it, so that no save splices another text.
void HoldLines(TForm1* form, const AnsiString& fileName, const FileContent& content, int lines, int sectionRest)
{
    form->FHeldFileName = fileName;
    form->FHeldContent = content;
    form->FHeldLines = lines;
    form->FSectionRest = sectionRest;
}

// After a load cut by the limit: how many lines there were in all.
void AppendLineCount(TForm1* form, long long lines)
{
    form->StatusBar1->SetSimpleText(form->StatusBar1->SimpleText() + " " + AnsiString(lines) + "行あります");
}

AnsiString BareSectionName(const AnsiString& name)
{
    for (const char* section : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"})
        if (name == AnsiString("&") + section)
            return section;
    return name;
}

// What a trimmed line can be in a section header or at its end.
enum : std::uint32_t { kZero = 1, kSection = 2, kTwo = 4, kName = 8, kEndsec = 16 };

// Where the line's text begins past its leading blanks; its size when it is all blank.
std::size_t TextStart(std::string_view line)
{
    std::size_t first = 0;
    while (first < line.size() && IsTrimByte(line[first]))
        ++first;
    return first;
}

std::uint32_t HeaderFlags(std::string_view line, std::string_view name)
{
    // Most lines are told apart by their first byte past the blanks, without trimming and comparing.
    const std::size_t first = TextStart(line);
    if (first == line.size())
        return name.empty() ? std::uint32_t{kName} : 0;
    const char c = line[first];
    if (c != '0' && c != '2' && c != 'S' && c != 'E' && (name.empty() || c != name[0]))
        return 0;
    const std::string_view trimmed = TrimView(line.substr(first));
    std::uint32_t flags = 0;
    if (trimmed.size() == 1)
        flags = c == '0' ? std::uint32_t{kZero} : c == '2' ? std::uint32_t{kTwo} : 0u;
    else if (trimmed == "SECTION")
        flags = kSection;
    else if (trimmed == "ENDSEC")
        flags = kEndsec;
    if (trimmed == name)
        flags |= kName;
    return flags;
}

// A line can take part in a header or an end pair only after a line that did, or as its "0": the other
// lines are only tested for that.
[[gnu::always_inline]] inline std::uint32_t NextHeaderFlags(std::uint32_t window, std::string_view line, std::string_view name)
{
    if (window & 0xFF)
        return HeaderFlags(line, name);
    const std::size_t first = TextStart(line);
    const bool zero = first < line.size() && line[first] == '0' && TrimView(line.substr(first)).size() == 1;
    return zero ? std::uint32_t{kZero} : 0u;
}

} // namespace

AnsiString InputFileText(TForm1* form) { return "入力ﾌｧｲﾙ名 = " + form->FInputFileName; }

void ReportUnreadable(TForm1* form)
{
    form->StatusBar1->SetSimpleText(InputFileText(form) + "を開けません！");
    SoundBeep();
}

void ResetForLoad(TForm1* form)
{
    form->Label20->SetCaption("");
    HideAttributePanels(form);
    form->Edit2->SetText("");
    form->Edit4->SetText("");
    form->Edit28->SetText("");
    form->ComboBox1->SetText("       図形要素指定");
    form->Panel5->Hide();
    form->Panel4->Hide();
    Form2->Close();
    EnableSectionButtons(form);
    form->Edit3->SetText("0");
    form->StatusBar1->SetSimpleText("");
    if (const int entries = HistoryCount(form); entries > 0)
        PopHistory(form, entries);
    SelectCells(form, 1, 1, 1, 1);
    // The new rows show from their beginning, whatever the old ones were scrolled to.
    form->StringGrid1->SetLeftCol(1);
}

namespace {

// The line limit, read before a load changes anything: a limit that is not a number leaves the rows, the
// input's name, the history and the load state as they were, so that no save writes one file's rows
// under another's name.
int LineLimit(TForm1* form) { return StrToInt(form->ComboBox2->Text()); }

// The steps both loaders take before they open the file. The "File Line No." controls show only for a
// section load.
void BeginLoad(TForm1* form, const AnsiString& fileName, bool section)
{
    ResetForLoad(form);
    form->FInputFileName = fileName;
    ReadLayerTable(form);
    for (TControl* control : std::initializer_list<TControl*>{form->Edit28, form->Label16, form->BitBtn26})
        control->SetVisible(section);
    form->FBytesRead = 0;
    // The grid keeps its section and table rows from the first row the load writes.
    StructureRows(form);
}

} // namespace

void LoadWholeFile(TForm1* form, const AnsiString& fileName)
{
    const int limit = LineLimit(form);
    LoadScope running(form);
    BeginLoad(form, fileName, false);

    long long n = 0;
    bool foreignBytes = false;
    FileContent content;
    {
        LineReader reader;
        if (!OpenInput(form, reader))
            return;
        StartReading(form, InputFileText(form));
        LinePass pass(form, reader);
        std::string_view line;
        for (;;) {
            // Past the cut the lines are only counted: in whole blocks while the reader holds them.
            if (form->FCutRow != 0) {
                std::string_view lines;
                const LinePass::Block block = pass.NextBlock(lines);
                if (block == LinePass::kStop)
                    break;
                if (block == LinePass::kBlock) {
                    const LineTally tally = TallyLines(lines);
                    n += tally.lines;
                    pass.Counted(tally.bytes);
                    continue;
                }
            }
            if (!pass.Next(line))
                break;
            ++n;
            if (form->FCutRow != 0)
                continue;
            const int row = static_cast<int>(n);
            pass.Store(row, line);
            if (n >= limit) {
                form->StatusBar1->SetSimpleText(kLineOver);
                form->FCutRow = row;
                form->FFirstFileLine = 1;
                form->FLastFileLine = row;
                SoundBeep();
                form->Repaint();
            }
        }
        if (form->FCutRow > 0)
            AppendLineCount(form, n);
        foreignBytes = pass.ForeignBytes();
        content = reader.Content();
    }
    Form3->Close();
    const int rows = form->FCutRow > 0 ? form->FCutRow : static_cast<int>(n);
    FinishRows(form, n > 0, rows);
    HoldLines(form, fileName, content, rows, 0);
    SetShiftJisInput(foreignBytes);
}

void LoadSection(TForm1* form, const AnsiString& fileName, const AnsiString& sectionName)
{
    const int limit = LineLimit(form);
    LoadScope running(form);
    const AnsiString name = BareSectionName(sectionName);
    BeginLoad(form, fileName, true);

    bool found = false;
    int rows = 0;   // the section's lines read so far, stored or not
    int cutRow = 0; // the row at which the limit was met
    bool announced = false; // the beep and repaint of the limit met, once a load
    bool foreignBytes = false;
    FileContent content;
    {
        LineReader reader;
        if (!OpenInput(form, reader))
            return;
        const AnsiString reading = InputFileText(form) + " 読込セクション名 = " + name;
        StartReading(form, reading);
        LinePass pass(form, reader);
        // The last four lines, trimmed, as flags: the newest in the low byte.
        std::uint32_t window = 0;
        long long fileLine = 0;
        // One line of the file; false once the section's end is read. Runs once a line: kept inline.
        const auto take = [&](std::string_view line) __attribute__((always_inline)) {
            ++fileLine;
            window = (window << 8) | NextHeaderFlags(window, line, name.view());
            if ((window >> 24 & kZero) && (window >> 16 & kSection) && (window >> 8 & kTwo) && (window & kName)) {
                pass.Store(1, "0");
                pass.Store(2, "SECTION");
                pass.Store(3, "2");
                found = true;
                rows = 3;
                form->FFirstFileLine = static_cast<int>(fileLine - 3);
                form->FSectionName = name;
                if (cutRow != 0) {
                    // The cut was the earlier occurrence's: this one is held from its row 4 up to the limit
                    // again, so that the rows and the rest a save splices in are of the same occurrence; the
                    // status says the limit was met only once this occurrence meets it.
                    cutRow = 0;
                    form->FLastFileLine = 0;
                    form->StatusBar1->SetSimpleText(reading);
                }
            }
            if (!found)
                return true;
            ++rows;
            if (cutRow == 0) {
                pass.Store(rows, line);
                if (rows >= limit) {
                    form->StatusBar1->SetSimpleText(kLineOver);
                    form->FLastFileLine = form->FFirstFileLine + rows - 1;
                    cutRow = rows;
                    // A file of many restarts meets the limit again and again: one beep tells it.
                    if (!announced) {
                        announced = true;
                        SoundBeep();
                        form->Repaint();
                    }
                }
            }
            if ((window >> 8 & kZero) && (window & kEndsec)) {
                form->FLastFileLine = form->FFirstFileLine + rows - 1;
                if (cutRow != 0)
                    AppendLineCount(form, rows);
                return false;
            }
            return true;
        };
        // A block past the cut: only a "0" line and the lines right after one can start the section again or
        // end it, so the runs of other lines are just counted, until a restart undoes the cut.
        const auto takeBlock = [&](std::string_view lines) {
            for (std::size_t at = 0; at < lines.size();) {
                if ((window & 0xFF) == 0 && cutRow != 0) {
                    const LineTally tally = TallyToZeroLine(lines, at);
                    fileLine += tally.lines;
                    rows += static_cast<int>(tally.lines);
                    window = tally.lines >= 4 ? 0 : window << (8 * tally.lines);
                    pass.Counted(tally.bytes);
                    if (at == lines.size())
                        break;
                }
                const std::size_t lineFeed = lines.find('\n', at);
                std::string_view line = lines.substr(at, lineFeed - at);
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                at = lineFeed + 1;
                pass.Counted(CountedLineBytes(line, true));
                if (!take(line)) {
                    // The lines after the section's end are no part of what the load read.
                    reader.GiveBack(lines.size() - at);
                    return false;
                }
            }
            return true;
        };
        for (;;) {
            if (cutRow != 0) {
                std::string_view lines;
                const LinePass::Block block = pass.NextBlock(lines);
                if (block == LinePass::kStop || (block == LinePass::kBlock && !takeBlock(lines)))
                    break;
                if (block == LinePass::kBlock)
                    continue;
            }
            std::string_view line;
            if (!pass.Next(line) || !take(line))
                break;
        }
        foreignBytes = pass.ForeignBytes();
        content = reader.Content();
    }
    Form3->Close();
    const int held = cutRow > 0 ? cutRow : rows;
    FinishRows(form, found, held);
    HoldLines(form, fileName, content, held, rows - held);
    SetShiftJisInput(foreignBytes);
}

bool LoadRunning(TForm1* form) { return form->FLoadDepth > 0; }

bool RefusedDuringLoad(TForm1* form)
{
    if (!LoadRunning(form))
        return false;
    SoundBeep();
    return true;
}
