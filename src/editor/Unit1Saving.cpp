// Saving the grid whole, or spliced into the rest of the input file through the work copy.
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "editor/LineReader.h"
#include "editor/OutputFile.h"
#include "editor/Unit1.h"
#include "platform/Seams.h"

namespace {

const char* const kNothingLoaded = "ﾌｧｲﾙが読込まれていません！";
const char* const kCannotSave = "保存できません！";
const char* const kSavedAs = "出力ﾌｧｲﾙ名 = ";
const char* const kWorkFile = "workdxf000";

// The grid's data rows but the marked ones, each with a line end. With `countLines`, returns how many
// lines the file got, a line feed within a row ending one too; only a splice needs it, and the scan of
// every byte would slow the whole save.
int WriteGridRows(TForm1* form, OutputFile& out, bool countLines)
{
    int written = 0;
    for (int row = 1; row <= form->FLineCount; ++row) {
        const std::string_view text = form->StringGrid1->CellView(1, row);
        if (text == DeleteLineMark)
            continue;
        out.WriteLine(text);
        if (countLines)
            written += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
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
    const int first = form->FFirstFileLine;
    const int last = first + form->FHeldLines - 1;
    if (form->FCutRow > 0)
        SaveSpliced(form, first, last);
    else if (form->FSectionRest > 0)
        SaveSpliced(form, first, last, form->FSectionRest);
    else
        SaveWholeGrid(form);
}

// After a save over the file the grid's rows were read from: the rows written are now its lines from
// `first` on, the lines that followed those the rows stood for follow them, and the file is the one saved.
void HoldSavedLines(TForm1* form, int first, int written, const FileContent& saved)
{
    const int oldLast = form->FFirstFileLine + form->FHeldLines - 1;
    form->FLastFileLine += first - 1 + written - oldLast;
    form->FFirstFileLine = first;
    form->FHeldLines = written;
    form->FHeldContent = saved;
}

// Bytes of the work copy that the line just read took: each of its line ends is CR LF.
long long CopiedBytes(const LineReader& copy, std::string_view line)
{
    return static_cast<long long>(line.size()) + (copy.EndedInLineFeed() ? 2 : 0);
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
        WriteGridRows(form, out, false);
        saved = out.Commit();
    }
    ReportSave(form, saved);
}

void SaveSpliced(TForm1* form, int first, int last, std::optional<int> sectionRest)
{
    const AnsiString output = form->SaveDialog1->FileName;
    const AnsiString source = form->FHeldFileName;
    const AnsiString workName = WorkFileName();
    // A file this save puts in place of the one the rows came from holds the text later saves splice into.
    const bool workIsSource = SameFile(workName, source);
    const bool outputIsSource = SameFile(output, source);
    // The copy is read through files opened before it takes the work file's name, so another copy of
    // the program putting its own work copy in place cannot change what is spliced.
    LineReader copy;
    OpenFile rest;
    {
        LineReader input;
        OutputFile work;
        if (!input.Open(source.c_str()) || !work.Open(workName.str(), false)) {
            ReportSave(form, false);
            return;
        }
        // The lines are taken at the numbers the load saw: only from the text it read, whatever the file's
        // time stamps say.
        input.Digest(form->FHeldContent.bytes);
        if (workIsSource)
            work.DigestWrites();
        std::string_view line;
        while (input.Next(line))
            WriteAsRead(work, input, line);
        if (input.Failed() || !form->FHeldContent.MatchedBy(input.Content()) || !work.Close() ||
            !copy.Open(work.WrittenPath().c_str()) || !rest.Open(work.WrittenPath()) || !work.Place()) {
            ReportSave(form, false);
            return;
        }
        if (workIsSource)
            form->FHeldContent = work.Content();
    }
    OutputFile out;
    if (!out.Open(output.str(), true)) {
        ReportSave(form, false);
        return;
    }
    if (outputIsSource)
        out.DigestWrites();
    long long i = 0;
    long long offset = 0; // bytes of the copy read so far
    std::string_view line;
    // A section is saved alone, without the lines before it.
    for (; i < first - 1 && copy.Next(line); ++i) {
        offset += CopiedBytes(copy, line);
        if (!sectionRest)
            WriteAsRead(out, copy, line);
    }
    const int written = WriteGridRows(form, out, true);
    for (; i < last && copy.Next(line); ++i)
        offset += CopiedBytes(copy, line);
    if (sectionRest) {
        for (int k = 0; k < *sectionRest && copy.Next(line); ++k)
            WriteAsRead(out, copy, line);
    } else {
        // Everything after the grid's lines goes as it stands in the copy.
        out.WriteRest(rest.fd, offset);
    }
    const bool saved = !copy.Failed() && out.Commit();
    // Only where the file the rows came from now holds what was written.
    if (saved && outputIsSource)
        HoldSavedLines(form, sectionRest ? 1 : first, written, out.Content());
    ReportSave(form, saved);
}

void TForm1::Save1Click(TObject*) { SaveCommand(this, "上書き保存"); }

void TForm1::SaveAs1Click(TObject*) { SaveCommand(this, "名前をつけて保存"); }
