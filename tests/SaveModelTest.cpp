// Random sequences of loads, edits, undos and saves, each saved file checked against a small model:
// the grid's unmarked rows with CR LF, then the input's lines that the grid does not hold.
#include <cerrno>
#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <unistd.h>

#include "SavingSupport.h"

namespace {

const std::string kMark = "DELETE LINE **********";
const std::string kNothingLoaded = "ﾌｧｲﾙが読込まれていません！";
const char* const kSections[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};

// A line as read: its text without the line end, and whether a line end followed it.
struct Line {
    std::string text;
    bool ended = true;
};

std::vector<Line> SplitLines(const std::string& bytes)
{
    std::vector<Line> lines;
    std::size_t begin = 0;
    for (std::size_t lf; (lf = bytes.find('\n', begin)) != std::string::npos; begin = lf + 1) {
        const std::size_t end = lf > begin && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back({bytes.substr(begin, end - begin), true});
    }
    if (begin < bytes.size())
        lines.push_back({bytes.substr(begin), false});
    return lines;
}

std::string Trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    // 0 .. n - 1
    int Below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <typename T, std::size_t N> const T& Pick(const T (&items)[N]) { return items[Below(N)]; }

private:
    std::mt19937 engine_;
};

// A small drawing: a few sections of short lines, Shift-JIS text and blank lines among them, LF or
// CR LF at random, sometimes a section without its end and a last line without a line end.
std::string MakeDrawing(Random& random)
{
    const char* const body[] = {"  8", "0", "LINE", "", "10", "1.25", "\x93\xfa\x96\x7b", "\x83\x8c\x83\x43\x83\x84",
                                " indented ", "DELETE LINE **********", "  0", "EOF"};
    std::vector<std::string> lines;
    if (random.OneIn(3))
        lines.push_back("999");
    std::vector<std::string> names(std::begin(kSections), std::end(kSections));
    const int sections = 1 + random.Below(3);
    for (int s = 0; s < sections; ++s) {
        const std::size_t at = static_cast<std::size_t>(random.Below(static_cast<int>(names.size())));
        lines.insert(lines.end(), {random.OneIn(2) ? "  0" : "0", "SECTION", random.OneIn(2) ? "  2" : "2", names[at]});
        names.erase(names.begin() + static_cast<long>(at));
        for (int k = random.Below(8); k > 0; --k)
            lines.push_back(random.Pick(body));
        if (s + 1 < sections || !random.OneIn(4))
            lines.insert(lines.end(), {"  0", "ENDSEC"});
    }
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + (random.OneIn(2) ? "\r\n" : "\n");
    if (random.OneIn(2))
        bytes.erase(bytes.size() - (bytes.ends_with("\r\n") ? 2 : 1));
    return bytes;
}

// What the program must hold and write.
struct Model {
    struct Entry {
        std::string code;
        int row;
        std::string old;
    };
    std::vector<std::string> rows;
    std::vector<Line> rest; // the input's lines after the held ones that a save writes after the rows
    std::vector<Entry> history;
    fs::path source; // the file the rows were read from
    bool spliced = false; // a save reads the lines it does not hold from the source
    // What the load, or the last save over the source, read or wrote of it: the bytes of the lines it took,
    // and whether the file ended with them.
    std::string read;
    bool readToEnd = false;

    // A save that would splice lines of another text than the one the load read; the source's time stamps
    // and the bytes after those read do not matter.
    bool SaveFails() const
    {
        const std::string now = ReadBytes(source);
        return spliced && !(now.starts_with(read) && (!readToEnd || now.size() == read.size()));
    }

    void SavedOverSource(const std::string& bytes)
    {
        read = bytes;
        readToEnd = true;
    }

    void LoadWhole(const fs::path& path, int limit)
    {
        const std::vector<Line> lines = SplitLines(ReadBytes(path));
        const std::size_t cutAt = static_cast<std::size_t>(std::max(limit, 1));
        Hold(path, lines, 0, std::min(lines.size(), cutAt), lines.size(), lines.size() >= cutAt, true);
    }

    // The section runs from its header to its "0", "ENDSEC" pair or the end of the file; the limit is
    // first met at the name line.
    void LoadSection(const fs::path& path, const std::string& name, int limit)
    {
        const std::vector<Line> lines = SplitLines(ReadBytes(path));
        const auto trimmed = [&lines](std::size_t i) { return Trim(lines[i].text); };
        std::size_t first = 0;
        while (first + 3 < lines.size() && !(trimmed(first) == "0" && trimmed(first + 1) == "SECTION" &&
                                             trimmed(first + 2) == "2" && trimmed(first + 3) == name))
            ++first;
        if (first + 3 >= lines.size()) {
            Hold(path, {}, 0, 0, 0, false, true);
            return;
        }
        std::size_t end = first + 4;
        while (end < lines.size() && !(trimmed(end - 1) == "0" && trimmed(end) == "ENDSEC"))
            ++end;
        // The reading stops at the end pair; without one it runs to the end of the file.
        const bool ended = end < lines.size();
        end = std::min(end + 1, lines.size());
        const std::size_t held = std::min(end - first, static_cast<std::size_t>(std::max(limit, 4)));
        Hold(path, lines, first, first + held, end, first + held < end, !ended || !lines[end - 1].ended);
        for (std::size_t r = 0; r < 3; ++r)
            rows[r] = Trim(rows[r]);
    }

    void Insert(int row)
    {
        rows.insert(rows.begin() + row - 1, "");
        history.push_back({"I", row, ""});
    }
    void Delete(int row)
    {
        history.push_back({"D", row, rows[static_cast<std::size_t>(row - 1)]});
        rows.erase(rows.begin() + row - 1);
    }
    void Mark(int top, int bottom, bool bulk)
    {
        for (int row = top; row <= bottom; ++row) {
            const std::string code = !bulk ? "E" : row == top ? "Es" : row == bottom ? "Ee" : "Em";
            history.push_back({code, row, rows[static_cast<std::size_t>(row - 1)]});
            rows[static_cast<std::size_t>(row - 1)] = kMark;
        }
    }
    void Undo()
    {
        while (!history.empty()) {
            const Entry entry = history.back();
            history.pop_back();
            if (entry.code == "I")
                rows.erase(rows.begin() + entry.row - 1);
            else if (entry.code == "D")
                rows.insert(rows.begin() + entry.row - 1, entry.old);
            else
                rows[static_cast<std::size_t>(entry.row - 1)] = entry.old;
            if (entry.code != "Em" && entry.code != "Ee")
                return;
        }
    }

    std::string Saved() const
    {
        std::string bytes;
        for (const std::string& row : rows)
            if (row != kMark)
                bytes += row + "\r\n";
        for (const Line& line : rest)
            bytes += line.text + (line.ended ? "\r\n" : "");
        return bytes;
    }

private:
    // Rows from..to - 1 of the lines, and the rest up to `end`: the lines read, the file's end with them
    // where `toEnd`.
    void Hold(const fs::path& path, const std::vector<Line>& lines, std::size_t from, std::size_t to, std::size_t end,
              bool cut, bool toEnd)
    {
        source = path;
        spliced = cut;
        read = ReadBytes(path);
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < end && bytes < read.size(); ++i) {
            const std::size_t lf = read.find('\n', bytes);
            bytes = lf == std::string::npos ? read.size() : lf + 1;
        }
        read.resize(bytes);
        readToEnd = toEnd;
        history.clear();
        rows.clear();
        for (std::size_t i = from; i < to; ++i)
            rows.push_back(lines[i].text);
        rest.assign(lines.begin() + static_cast<long>(to), lines.begin() + static_cast<long>(end));
    }
};

} // namespace

class SaveModelTest : public SavingTest {
protected:
    // Runs `steps` random steps; stops at the first difference from the model, with the steps so far.
    void Run(unsigned seed, int steps)
    {
        Random random(seed);
        model_ = Model();
        log_.str("");
        for (const auto& entry : fs::directory_iterator(TempDir()))
            if (entry.is_regular_file())
                fs::remove(entry.path());
        for (int step = 1; step <= steps && !HasFailure(); ++step) {
            Step(random);
            CheckRows();
        }
        if (HasFailure())
            ADD_FAILURE() << "seed " << seed << ", steps:\n" << log_.str();
    }

private:
    void Step(Random& random)
    {
        struct Kind {
            int weight;
            void (SaveModelTest::*run)(Random&);
        };
        static constexpr Kind kSteps[] = {
            {10, &SaveModelTest::Load},          {4, &SaveModelTest::FailedOpen},
            {52, &SaveModelTest::Edit},          {10, &SaveModelTest::Undo},
            {14, &SaveModelTest::SaveSomewhere}, {6, &SaveModelTest::SaveThroughLink},
            {6, &SaveModelTest::FailingSave},    {4, &SaveModelTest::ChangeInput},
        };
        if (model_.source.empty())
            return Load(random);
        int choice = 0;
        for (const Kind& kind : kSteps)
            choice += kind.weight;
        choice = random.Below(choice);
        for (const Kind& kind : kSteps) {
            if (choice < kind.weight)
                return (this->*kind.run)(random);
            choice -= kind.weight;
        }
    }

    void Load(Random& random)
    {
        std::vector<fs::path> files;
        for (const char* name : {"out.dxf", "out2.dxf"})
            if (fs::exists(TempDir() / name))
                files.push_back(TempDir() / name);
        if (!model_.source.empty())
            files.push_back(model_.source);
        fs::path file;
        if (files.empty() || random.OneIn(3)) {
            file = TempDir() / ("in" + std::to_string(++inputs_) + ".dxf");
            std::ofstream(file, std::ios::binary) << MakeDrawing(random);
        } else {
            file = files[static_cast<std::size_t>(random.Below(static_cast<int>(files.size())))];
        }
        const std::vector<Line> lines = SplitLines(ReadBytes(file));
        const bool whole = random.OneIn(2);
        std::string section = random.Pick(kSections);
        std::size_t count = lines.size();
        if (!whole) {
            // Mostly a section the file holds, its length the N of the limits.
            std::vector<std::string> found;
            for (std::size_t i = 0; i + 3 < lines.size(); ++i)
                if (Trim(lines[i + 1].text) == "SECTION" && OpenItem(Trim(lines[i + 3].text)))
                    found.push_back(Trim(lines[i + 3].text));
            if (!found.empty() && !random.OneIn(8)) {
                section = found[static_cast<std::size_t>(random.Below(static_cast<int>(found.size())))];
                Model probe;
                probe.LoadSection(file, section, 1 << 30);
                count = probe.rows.size();
            }
        }
        const int big = static_cast<int>(count);
        const int limits[] = {1, big - 1, big, big + 1, 1 + random.Below(big + 3)};
        const int limit = random.Pick(limits);
        log_ << (whole ? "open whole " : "open " + section + " ") << file.filename().string() << " limit " << limit
             << ": " << ReadBytes(file).size() << " bytes, " << lines.size() << " lines\n";
        Open(file, std::to_string(limit), whole ? &TForm1::Open1 : OpenItem(section));
        if (whole)
            model_.LoadWhole(file, limit);
        else
            model_.LoadSection(file, section, limit);
    }

    void FailedOpen(Random& random)
    {
        const bool whole = random.OneIn(2);
        const std::string section = random.Pick(kSections);
        log_ << "open " << (whole ? "whole" : section) << " of a missing file\n";
        Open(TempDir() / "missing.dxf", "10000", whole ? &TForm1::Open1 : OpenItem(section));
        model_.history.clear();
    }

    void Edit(Random& random)
    {
        const int n = static_cast<int>(model_.rows.size());
        // No row to edit: a save, which must be refused.
        if (n == 0)
            return SaveSomewhere(random);
        // The user's edits of one of the n rows.
        static constexpr void (SaveModelTest::*kEdits[])(Random&, int row, int n) = {
            &SaveModelTest::InsertRow, &SaveModelTest::DeleteRow, &SaveModelTest::MarkRows, &SaveModelTest::BulkMarkRows,
            &SaveModelTest::TypeIntoRow, &SaveModelTest::PasteIntoRow};
        const int row = 1 + random.Below(n);
        (this->*random.Pick(kEdits))(random, row, n);
    }

    void InsertRow(Random&, int row, int)
    {
        log_ << "insert at " << row << "\n";
        ClickRow(row);
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_I, Qt::ControlModifier);
        model_.Insert(row);
    }

    void DeleteRow(Random&, int row, int)
    {
        log_ << "delete " << row << "\n";
        ClickRow(row);
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_D, Qt::ControlModifier);
        model_.Delete(row);
    }

    void MarkRows(Random& random, int row, int n)
    {
        const int bottom = std::min(n, row + random.Below(4));
        log_ << "mark " << row << " to " << bottom << "\n";
        Reveal(row, bottom);
        ClickCell(1, row);
        QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          Form1->StringGrid1->CellRect(1, bottom).center());
        Pick(Form1->Delete2);
        model_.Mark(row, bottom, false);
    }

    void BulkMarkRows(Random& random, int row, int n)
    {
        // Mostly a small range; now and then every row, as a long range or a section jump leaves it.
        const bool all = random.OneIn(4);
        const int top = all ? 1 : row;
        const int bottom = all ? n : std::min(n, row + random.Below(4));
        log_ << "bulk mark " << top << " to " << bottom << "\n";
        // A double-click on an open cell editor goes to the editor: the user ends the typing first.
        if (Form1->StringGrid1->Editing())
            PressKey(CellEditor(), Qt::Key_Return);
        Reveal(bottom);
        DoubleClickCell(1, bottom);
        Reveal(top);
        ClickCell(1, top);
        Pick(Form1->Delete3);
        model_.Mark(top, bottom, true);
    }

    void TypeIntoRow(Random& random, int row, int)
    {
        const char* const texts[] = {"typed", "ENDSEC", "DELETE LINE **********", "0", "x y"};
        const std::string text = random.Pick(texts);
        log_ << "type \"" << text << "\" into " << row << "\n";
        Reveal(row);
        TypeIntoCell(row, text);
        // Left open now and then: whatever comes next commits it into its own cell.
        if (!random.OneIn(3))
            PressKey(CellEditor(), Qt::Key_Return);
        model_.rows[static_cast<std::size_t>(row - 1)] = text;
    }

    void PasteIntoRow(Random& random, int row, int)
    {
        const char* const texts[] = {"x\ny", "\r\n", "0\r\nENDSEC\r\n", "\nEOF", "a\rb"};
        const std::string text = random.Pick(texts);
        log_ << "paste \"" << text << "\" over " << row << "\n";
        Reveal(row);
        PasteOverCell(row, text);
        if (!random.OneIn(3))
            PressKey(CellEditor(), Qt::Key_Return);
        // A row is one line: what the editor takes in has no line end.
        std::string kept;
        for (const char ch : text)
            if (ch != '\r' && ch != '\n')
                kept += ch;
        model_.rows[static_cast<std::size_t>(row - 1)] = kept;
    }

    void Undo(Random&)
    {
        log_ << "undo\n";
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_Z, Qt::ControlModifier);
        model_.Undo();
    }

    void SaveSomewhere(Random& random)
    {
        const fs::path other = TempDir() / (random.OneIn(2) ? "out.dxf" : "out2.dxf");
        SaveAndCheck(random, random.OneIn(2) ? model_.source : other);
    }

    // Another program changes the file the rows were read from, or only touches it.
    void ChangeInput(Random& random)
    {
        const fs::path& in = model_.source;
        const auto time = fs::last_write_time(in);
        switch (random.Below(7)) {
        case 0:
            log_ << "another program adds a line to the input\n";
            std::ofstream(in, std::ios::binary | std::ios::app) << "added\r\n";
            break;
        case 1: {
            log_ << "another program rewrites the input to the same size, a second later\n";
            std::string bytes = ReadBytes(in);
            std::reverse(bytes.begin(), bytes.end());
            std::ofstream(in, std::ios::binary | std::ios::trunc) << bytes;
            fs::last_write_time(in, time + std::chrono::seconds(1));
            break;
        }
        case 2: {
            log_ << "another program cuts the input in half\n";
            fs::resize_file(in, fs::file_size(in) / 2);
            break;
        }
        case 3: {
            log_ << "another program puts a copy in the input's place\n";
            const fs::path copy = TempDir() / "copy.tmp";
            fs::copy_file(in, copy);
            fs::rename(copy, in);
            break;
        }
        case 4:
            log_ << "another program touches the input\n";
            fs::last_write_time(in, time + std::chrono::seconds(2));
            break;
        case 5: {
            log_ << "another program writes the input's bytes over it again\n";
            const std::string bytes = ReadBytes(in);
            std::ofstream(in, std::ios::binary | std::ios::trunc) << bytes;
            break;
        }
        default: {
            // As where time stamps are coarse: the same size, the same time.
            log_ << "another program changes a byte of the input within its time tick\n";
            std::string bytes = ReadBytes(in);
            if (!bytes.empty())
                bytes[static_cast<std::size_t>(random.Below(static_cast<int>(bytes.size())))] ^= 0x20;
            std::ofstream(in, std::ios::binary | std::ios::trunc) << bytes;
            fs::last_write_time(in, time);
            break;
        }
        }
    }

    // Saves to `output` and checks what was written; with `mayFail` a failure is allowed, with
    // `mustFail` required, as it is where the model says the save splices a changed input; either way a
    // failure must leave every file as it was.
    void SaveAndCheck(Random& random, const fs::path& output, bool mayFail = false, bool mustFail = false)
    {
        const bool overInput = fs::exists(output) && fs::equivalent(output, model_.source);
        log_ << "save " << (overInput ? "over the input as " : "as ") << output.filename().string() << "\n";
        const std::map<fs::path, std::string> before = Files();
        mustFail = mustFail || model_.SaveFails();
        Save(output, random.OneIn(2) ? &TForm1::Save1 : &TForm1::SaveAs1);
        const std::string expected = model_.Saved();
        if (model_.rows.empty()) {
            EXPECT_EQ(Status(), kNothingLoaded);
            EXPECT_EQ(Files(), before);
            return;
        }
        const bool saved = Status() == kSavedAs + output.string();
        if (!saved) {
            EXPECT_TRUE(mayFail || mustFail) << Status();
            EXPECT_EQ(Status(), output.string() + kCannotSave);
            EXPECT_EQ(Files(), before);
            return;
        }
        EXPECT_FALSE(mustFail) << "saved " << expected.size() << " bytes";
        EXPECT_EQ(ReadBytes(output), expected);
        if (overInput)
            model_.SavedOverSource(expected);
        // No other file changes, no file is left behind; a link of the output sees the new text.
        std::map<fs::path, std::string> after = Files();
        for (auto& [path, bytes] : after)
            if (fs::equivalent(path, output))
                bytes = before.count(path) ? before.at(path) : "";
        after.erase(output);
        std::map<fs::path, std::string> others = before;
        others.erase(output);
        EXPECT_EQ(after, others);
    }

    // The same file under a second name: written in place, where no room for the new text must leave the
    // old text whole under both names.
    void SaveThroughLink(Random& random)
    {
        const fs::path link = TempDir() / "link.dxf";
        fs::create_hard_link(model_.source, link);
        const std::string expected = model_.Saved();
        switch (random.Below(4)) {
        case 0:
            SaveAndCheck(random, link);
            break;
        case 1:
            log_ << "(no room to reserve) ";
            seams::fileReserve = [](int, long long) { return ENOSPC; };
            SaveAndCheck(random, link, false, !expected.empty());
            break;
        case 2:
            log_ << "(disk full) ";
            FailNewFiles();
            SaveAndCheck(random, link, false, true);
            break;
        default: {
            const std::size_t budget = static_cast<std::size_t>(random.Below(64));
            log_ << "(disk full after " << budget << " bytes) ";
            FailWritesAfter(budget, ENOSPC);
            SaveAndCheck(random, link, true, expected.size() > budget);
            break;
        }
        }
        ClearDiskSeams();
        EXPECT_EQ(ReadBytes(model_.source), ReadBytes(link));
        fs::remove(link);
    }

    void FailingSave(Random& random)
    {
        const fs::path output = random.OneIn(2) ? model_.source : TempDir() / "out.dxf";
        switch (random.Below(3)) {
        case 0:
            log_ << "(a folder as the output) ";
            fs::create_directories(TempDir() / "dir.dxf");
            SaveAndCheck(random, TempDir() / "dir.dxf", true, true);
            break;
        case 1:
            // Only a save that splices in the input's rest needs the work copy.
            log_ << "(no work folder) ";
            programDir_ = TempDir() / "missing";
            SaveAndCheck(random, output, true, model_.spliced);
            programDir_ = TempDir() / "program";
            break;
        default: {
            // Writes fail once `budget` bytes are written; a full disk also makes no new file.
            const bool full = random.OneIn(2);
            const std::size_t budget = full ? 0 : static_cast<std::size_t>(random.Below(64));
            log_ << (full ? "(disk full) " : "(writes fail after " + std::to_string(budget) + " bytes) ");
            if (full)
                FailNewFiles();
            FailWritesAfter(budget, full ? ENOSPC : EIO);
            SaveAndCheck(random, output, true, model_.Saved().size() > budget);
            ClearDiskSeams();
            break;
        }
        }
    }

    static void FailNewFiles()
    {
        seams::newFile = [](char*) {
            errno = ENOSPC;
            return -1;
        };
    }

    static void FailWritesAfter(std::size_t budget, int error)
    {
        auto written = std::make_shared<std::size_t>(0);
        seams::fileWrite = [budget, error, written](int fd, const char* data, std::size_t size) -> long {
            if (*written + size > budget) {
                errno = error;
                return -1;
            }
            *written += size;
            return static_cast<long>(::write(fd, data, size));
        };
    }

    static void ClearDiskSeams()
    {
        seams::fileWrite = nullptr;
        seams::newFile = nullptr;
        seams::fileReserve = nullptr;
    }

    void CheckRows()
    {
        ASSERT_EQ(Form1->FLineCount, static_cast<int>(model_.rows.size()));
        for (int r = 1; r <= Form1->FLineCount; ++r)
            ASSERT_EQ(Form1->StringGrid1->Cells(1, r).str(), model_.rows[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }

    // Scrolls rows top to bottom into view, as the user does before clicking them.
    static void Reveal(int top, int bottom)
    {
        TStringGrid* grid = Form1->StringGrid1;
        if (top < grid->TopRow() || bottom >= grid->TopRow() + 20)
            grid->SetTopRow(std::max(1, top - 10));
    }
    static void Reveal(int row) { Reveal(row, row); }

    void ClickRow(int row)
    {
        Reveal(row);
        ClickCell(1, row);
    }

    static TMenuItem* TForm1::*OpenItem(const std::string& section)
    {
        TMenuItem* TForm1::*const items[] = {&TForm1::Open2, &TForm1::Open3, &TForm1::Open4,
                                             &TForm1::Open5, &TForm1::Open6, &TForm1::Open7};
        for (std::size_t k = 0; k < std::size(kSections); ++k)
            if (section == kSections[k])
                return items[k];
        return nullptr;
    }

    // Every file in the temporary folder, the work folder aside, with its bytes.
    std::map<fs::path, std::string> Files()
    {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::directory_iterator(TempDir()))
            if (entry.is_regular_file())
                files[entry.path()] = ReadBytes(entry.path());
        return files;
    }

    Model model_;
    std::ostringstream log_;
    int inputs_ = 0;
};

TEST_F(SaveModelTest, RandomSequencesSaveWhatTheModelSays)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(seed);
        Run(seed, 300);
        if (HasFailure())
            return;
    }
}
