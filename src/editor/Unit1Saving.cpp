// Saving the grid whole, or spliced into the rest of the input file through the work copy.
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "editor/LineReader.h"
#include "editor/OutputFile.h"
#include "editor/Unit1.h"
#include "platform/Seams.h"
#include "windows/Unit4.h"

namespace {

const char* const kNothingLoaded = "ﾌｧｲﾙが読込まれていません！";
const char* const kCannotSave = "保存できません！";
const char* const kSavedAs = "出力ﾌｧｲﾙ名 = ";
const char* const kWorkFile = "workdxf000";

// The grid's data rows but the marked ones, each with a line end; returns how many were written.
int WriteGridRows(TForm1* form, OutputFile& out)
{
    int written = 0;
    for (int row = 1; row <= form->FLineCount; ++row) {
        const std::string_view text = form->StringGrid1->CellView(1, row);
        if (text == DeleteLineMark)
            continue;
        out.WriteLine(text);
        ++written;
    }
    return written;
}

// A line as read: its line end back as carriage return and line feed, none where it had none.
void WriteAsRead(OutputFile& out, const LineReader& reader, std::string_view line)
{
    if (reader.EndedInLineFeed())
        out.WriteLine(line);
    else
        out.Write(line);
}

void ReportSave(TForm1* form, bool saved)
{
    const AnsiString& name = form->SaveDialog1->FileName;
    form->StatusBar1->SetSimpleText(saved ? kSavedAs + name : name + kCannotSave);
}

// The input lines the grid holds after a section load: the rows then loaded, that is the rows now
// less those inserted since and plus those deleted, as the history records them.
int LoadedSectionRows(TForm1* form)
{
    int rows = form->FLineCount;
    const int count = HistoryCount(form);
    for (int k = 1; k <= count; ++k) {
        const std::string_view code = Form4->StringGrid1->CellView(2, k);
        rows += code == "D" ? 1 : code == "I" ? -1 : 0;
    }
    return rows;
}

bool IsSectionEnd(std::string_view previous, std::string_view line)
{
    return TrimView(previous) == "0" && TrimView(line) == "ENDSEC";
}

// Whether the input goes on past line `lineNo` inside the section: that line is there and is no
// "ENDSEC" after a "0". An input that cannot be read tells of no more lines.
bool SectionGoesOnAfter(const AnsiString& fileName, long long lineNo)
{
    LineReader reader;
    if (!reader.Open(fileName.c_str()))
        return false;
    std::string previous;
    std::string_view line;
    for (long long i = 1; reader.Next(line); ++i) {
        if (i == lineNo)
            return !IsSectionEnd(previous, line);
        previous.assign(line);
    }
    return false;
}

// A section load that the line limit cut before the section's end.
bool SectionCut(TForm1* form, int loadedRows)
{
    if (form->FSectionName.IsEmpty() || form->FLastFileLine == 0)
        return false;
    const long long lastHeld = static_cast<long long>(form->FFirstFileLine) + loadedRows - 1;
    if (form->FLastFileLine != lastHeld)
        return form->FLastFileLine > lastHeld;
    // The limit met a section without an end: the last line held is then no "ENDSEC".
    return SectionGoesOnAfter(form->FInputFileName, lastHeld);
}

// A file open for reading, closed with its owner.
struct OpenFile {
    int fd = -1;
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool Open(const std::string& path) { return (fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) >= 0; }
};

bool SameFile(const AnsiString& a, const AnsiString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a.str(), b.str(), error);
}

void SaveCommand(TForm1* form, const char* title)
{
    if (RefusedDuringLoad(form))
        return;
    form->SaveDialog1->Title = title;
    form->StatusBar1->SetSimpleText("");
    if (form->FLineCount <= 0) {
        form->StatusBar1->SetSimpleText(kNothingLoaded);
        SoundBeep();
        return;
    }
    form->SaveDialog1->FileName = form->FInputFileName;
    if (!form->SaveDialog1->Execute())
        return;
    if (form->FCutRow > 0) {
        SaveSpliced(form, form->FFirstFileLine, form->FLastFileLine);
        return;
    }
    if (!form->FSectionName.IsEmpty()) {
        const int loaded = LoadedSectionRows(form);
        if (SectionCut(form, loaded)) {
            SaveSpliced(form, form->FFirstFileLine, form->FFirstFileLine + loaded - 1, form->FFirstFileLine, true);
            return;
        }
    }
    SaveWholeGrid(form);
}

} // namespace

AnsiString WorkFileName()
{
    const std::string exe = seams::exeName ? seams::exeName() : std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string::size_type slash = exe.rfind('/');
    return AnsiString(exe.substr(0, slash == std::string::npos ? 0 : slash + 1) + kWorkFile);
}

void SaveWholeGrid(TForm1* form)
{
    OutputFile out;
    bool saved = out.Open(form->SaveDialog1->FileName.str(), true);
    if (saved) {
        WriteGridRows(form, out);
        saved = out.Commit();
    }
    ReportSave(form, saved);
}

void SaveSpliced(TForm1* form, int first, int last, int keepFrom, bool toSectionEnd)
{
    const AnsiString output = form->SaveDialog1->FileName;
    const bool overInput = SameFile(output, form->FInputFileName);
    // The copy is read through files opened before it takes the work file's name, so another copy of
    // the program putting its own work copy in place cannot change what is spliced.
    LineReader copy;
    OpenFile rest;
    {
        LineReader input;
        OutputFile work;
        if (!input.Open(form->FInputFileName.c_str()) || !work.Open(WorkFileName().str(), false)) {
            ReportSave(form, false);
            return;
        }
        std::string_view line;
        while (input.Next(line))
            WriteAsRead(work, input, line);
        if (input.Failed() || !work.Close() || !copy.Open(work.WrittenPath().c_str()) ||
            !rest.Open(work.WrittenPath()) || !work.Place()) {
            ReportSave(form, false);
            return;
        }
    }
    OutputFile out;
    if (!out.Open(output.str(), true)) {
        ReportSave(form, false);
        return;
    }
    long long i = 0;
    long long offset = 0; // bytes of the copy read so far: each of its line ends is CR LF
    int written = 0;
    bool gridWritten = false;
    std::string previous;
    std::string_view line;
    while (copy.Next(line)) {
        ++i;
        offset += static_cast<long long>(line.size()) + (copy.EndedInLineFeed() ? 2 : 0);
        if (i == first) {
            written = WriteGridRows(form, out);
            gridWritten = true;
        } else if (i >= keepFrom && (i < first || i > last)) {
            WriteAsRead(out, copy, line);
        }
        if (toSectionEnd) {
            if (i >= last && IsSectionEnd(previous, line))
                break;
            previous.assign(line);
        } else if (i == last && gridWritten) {
            // Everything after the grid's lines goes as it stands in the copy.
            out.WriteRest(rest.fd, offset);
            break;
        }
    }
    // An input shorter by now than the grid's first line still gets the grid's rows.
    if (!gridWritten)
        written = WriteGridRows(form, out);
    const bool saved = !copy.Failed() && out.Commit();
    if (saved && overInput && !toSectionEnd)
        form->FLastFileLine = first - 1 + written;
    ReportSave(form, saved);
}

void TForm1::Save1Click(TObject*) { SaveCommand(this, "上書き保存"); }

void TForm1::SaveAs1Click(TObject*) { SaveCommand(this, "名前をつけて保存"); }
