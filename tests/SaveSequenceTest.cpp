// Saves after earlier saves, undos, failed opens, linked outputs and full disks: no line lost or repeated.
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GridRows.h"
#include "SavingSupport.h"

namespace {

// Text lines ended by CR LF, as a save writes them.
std::string CrLf(std::initializer_list<const char*> lines)
{
    // Each line gets CR LF after it, the last one included, so CrLf({"", "a"}) is "\r\na\r\n" and
    // an empty list gives an empty string.
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// A HEADER section, then ENTITIES from file line 7 with three entities' lines, then EOF.
const std::string kTwoSections = "0\nSECTION\n2\nHEADER\n0\nENDSEC\n"
                                 "0\nSECTION\n2\nENTITIES\nx1\nx2\nx3\n0\nENDSEC\n0\nEOF\n";

} // namespace

// Adds nothing to SavingTest: the tests below use its Open and Save helpers, its answered save
// dialog and its work file under the program folder in TempDir().
class SaveSequenceTest : public SavingTest {};

TEST_F(SaveSequenceTest, CutLoadWithEveryRowMarkedSavedOverTheInputAgain)
{
    const fs::path input = WriteFile("in.dxf", "a\nb\nc\n");
    // With the limit "1" the grid holds only "a"; the expected bytes show "b" and "c" taken from
    // the file after the rows at each save.
    Open(input, "1");
    ClickCell(1, 1);
    Pick(Form1->Delete2);
    // Delete2 with row 1 selected keeps "a" out of the save, which rewrites the very file that the
    // rest is read from.
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), CrLf({"b", "c"}));
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), CrLf({"b", "c"}));

    // The mark taken back: the grid's row comes before the file's lines, which it no longer stands for.
    CtrlKey(Qt::Key_Z);
    // Ctrl+Z brings "a" back as a row ahead of the file's two lines, so both a new output and the
    // input get all three lines.
    Save(TempDir() / "out.dxf");
    EXPECT_EQ(ReadBytes(TempDir() / "out.dxf"), CrLf({"a", "b", "c"}));
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), CrLf({"a", "b", "c"}));
}

TEST_F(SaveSequenceTest, CutSectionSavedOverItsInputSavesTheWholeSectionAfterwards)
{
    const fs::path input = WriteFile("in.dxf", kTwoSections);
    Open(input, "5", &TForm1::Open6);
    Save(input, &TForm1::Save1);
    const std::string section = CrLf({"0", "SECTION", "2", "ENTITIES", "x1", "x2", "x3", "0", "ENDSEC"});
    EXPECT_EQ(ReadBytes(input), section);
    // The file information tells where the section now stands.
    Pick(Form1->Contents1);
    EXPECT_EQ(Status(), "TopLine=1 BottomLine=9");

    // A row is put in at row 5, above "x1" as the expected text shows, and "x0" is typed into it;
    // clicking row 1 then leaves the edited cell.
    ClickCell(1, 5);
    CtrlKey(Qt::Key_I);
    TypeIntoCell(5, "x0");
    ClickCell(1, 1);
    const std::string edited = CrLf({"0", "SECTION", "2", "ENTITIES", "x0", "x1", "x2", "x3", "0", "ENDSEC"});
    Save(TempDir() / "out.dxf");
    EXPECT_EQ(ReadBytes(TempDir() / "out.dxf"), edited);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), edited);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), edited);
}

TEST_F(SaveSequenceTest, HardLinkedOutputIsWrittenInPlaceForEveryName)
{
    const fs::path input = WriteFile("in.dxf", "a\nb\nc\n");
    const fs::path link = TempDir() / "link.dxf";
    fs::create_hard_link(input, link);
    Open(input, "1");
    ClickCell(1, 1);
    CtrlKey(Qt::Key_I);
    const std::string expected = CrLf({"", "a", "b", "c"});
    // The link and the input name one file, so this save also rewrites the file that the rest, "b"
    // and "c", is read from.
    Save(link);
    EXPECT_EQ(ReadBytes(link), expected);
    EXPECT_EQ(ReadBytes(input), expected);
    // A count of 2 after the save shows the text went into the existing file; a new file put in
    // the link's place would have left each name with a count of 1.
    EXPECT_EQ(fs::hard_link_count(input), 2u);
    // The save over the input must splice after its own earlier write through the other name and
    // give the same four lines, no more.
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), expected);
}

TEST_F(SaveSequenceTest, NoRoomForTheNewFileFailsAndKeepsTheOldOutput)
{
    struct Case {
        const char* what;
        int error;
        bool saved;
    };
    // In the first three cases the save must fail and keep "old\n"; only a folder that refuses new
    // files still lets the text reach the output by another way.
    const Case cases[] = {
        {"disk full", ENOSPC, false},
        {"quota used up", EDQUOT, false},
        {"too many open files", EMFILE, false},
        {"folder refusing new files", EACCES, true},
    };
    const fs::path output = TempDir() / "out.dxf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewritten every round, so each case starts from the same four-byte output, whatever the
        // case before it left.
        std::ofstream(output, std::ios::binary | std::ios::trunc) << "old\n";
        Open(WriteFile("in.dxf", "a\nb\n"));
        // Only the output's folder refuses: an in-place write may still put its new text elsewhere first.
        seams::newFile = [&c, folder = TempDir().string()](char* pattern) {
            if (std::string_view(pattern).starts_with(folder)) {
                errno = c.error;
                return -1;
            }
            // Any other pattern gets a real file, opened with O_CLOEXEC.
            return ::mkostemp(pattern, O_CLOEXEC);
        };
        // Where there is no room for a new file, there is none for the old one's new text either.
        seams::fileWrite = [&c](int fd, const char* data, std::size_t size) -> long {
            // For the EACCES case every write reaches the disk, so the save succeeds; in the other
            // cases every write fails with ENOSPC.
            if (c.saved)
                return static_cast<long>(::write(fd, data, size));
            errno = ENOSPC;
            return -1;
        };
        Save(output);
        // The seams go back to the real disk before the checks, so the next case's load is not
        // refused.
        seams::newFile = nullptr;
        seams::fileWrite = nullptr;
        // A success shows kSavedAs before the name; a failure shows the name before kCannotSave.
        EXPECT_EQ(Status(), c.saved ? kSavedAs + output.string() : output.string() + kCannotSave);
        EXPECT_EQ(ReadBytes(output), c.saved ? CrLf({"a", "b"}) : "old\n");
    }
}

TEST_F(SaveSequenceTest, CutSectionSavesTheRestOfItsOwnFileWhateverTheHistorySays)
{
    struct Case {
        const char* what;
        std::function<void()> step;
    };
    // Each step comes between the load and the save and must leave the save splicing the section
    // as loaded, with no message box and the rest "x2" to "ENDSEC" after the rows.
    const Case cases[] = {
        {"an open that failed", [this] { Open(TempDir() / "missing.dxf", "5", &TForm1::Open6); }},
        {"the same file opened with a limit that is no number",
         [this] { Open(TempDir() / "in.dxf", "many", &TForm1::Open6); }},
        {"the history's count overtyped",
         [this] {
             Pick(Form1->K2);
             QWidget* box = Form4->Edit1->Widget();
             // Ctrl+A selects the box's text, so the typed "x" replaces the count; the assertion
             // checks that it did before the save runs.
             QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(box, "x");
             ASSERT_EQ(Form4->Edit1->Text(), "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = WriteFile("in.dxf", kTwoSections);
        Open(input, "5", &TForm1::Open6);
        ClickCell(1, 5);
        CtrlKey(Qt::Key_I);
        CtrlKey(Qt::Key_I);
        c.step();
        // Cleared after the step, so that only boxes shown by the save count.
        messageBoxes.clear();
        Save(TempDir() / "out.dxf");
        EXPECT_TRUE(messageBoxes.empty());
        EXPECT_EQ(ReadBytes(TempDir() / "out.dxf"),
                  CrLf({"0", "SECTION", "2", "ENTITIES", "", "", "x1", "x2", "x3", "0", "ENDSEC"}));
        // Removed so that the next case cannot pass on this case's output.
        fs::remove(TempDir() / "out.dxf");
    }
}

namespace {

// A failing stat is reported with its path and the zeroed info is returned, so the caller's own
// checks fail too instead of the test stopping.
struct stat Stat(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

// Points the system's temporary folder at `folder` for as long as it lives.
class TemporaryFolder {
public:
    // The folder is made before TMPDIR names it, so a temporary file made under it has a place to
    // go.
    explicit TemporaryFolder(const fs::path& folder)
    {
        // Any earlier value is kept for the destructor; old_ stays empty when TMPDIR was unset,
        // and the destructor then unsets it.
        if (const char* old = std::getenv("TMPDIR"))
            old_ = old;
        fs::create_directories(folder);
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolder()
    {
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

// The file layer's seams back to the real disk.
void ClearDiskSeams()
{
    // A null seam means the real call; each test below calls this right after its save, so a
    // case's failing disk reaches neither its checks nor the next case.
    seams::fileWrite = nullptr;
    seams::newFile = nullptr;
    seams::fileReserve = nullptr;
}

} // namespace

TEST_F(SaveSequenceTest, InPlaceWriteKeepsTheOldTextUnderEveryNameUntilTheNewTextFits)
{
    // "line1" to "line50" with LF; at CR LF that is 391 bytes, against the old output's 151 bytes
    // for 20 lines.
    const std::string longer = LinesText(1, 50, "\n");
    struct Case {
        const char* what;
        std::string input;
        std::string limit;
        std::function<void()> disk;
        std::string saved; // "" when the save must fail
    };
    // The first two cases must save; the last three fail at different points and must leave the
    // old 151 bytes under both names.
    const Case cases[] = {
        {"a shorter text", "a\n", "10000", [] {}, "a\r\n"},
        {"a longer text, spliced", longer, "10", [] {}, LinesText(1, 50, "\r\n")},
        {"the disk full while the new text is written", longer, "10000",
         [] {
             // The count is shared through a pointer so every copy of the lambda that the seam
             // holds adds to one total; the write that would pass 100 bytes in all fails.
             auto written = std::make_shared<std::size_t>(0);
             seams::fileWrite = [written](int fd, const char* data, std::size_t size) -> long {
                 if (*written + size > 100) {
                     errno = ENOSPC;
                     return -1;
                 }
                 *written += size;
                 return static_cast<long>(::write(fd, data, size));
             };
         },
         ""},
        {"no room to reserve, after growing the output part way", longer, "10000",
         [] {
             // Grows the file to half the asked length, 195 bytes if asked for 391, past the old
             // 151, then reports no room; the save must also put the old length back.
             seams::fileReserve = [](int fd, long long length) {
                 EXPECT_EQ(::ftruncate(fd, length / 2), 0);
                 return ENOSPC;
             };
         },
         ""},
        {"no room for the new text anywhere", longer, "10000",
         [] {
             // Every new file fails, in the temporary folder as well, so no copy of the new text
             // can be made first.
             seams::newFile = [](char*) {
                 errno = ENOSPC;
                 return -1;
             };
         },
         ""},
    };
    // TMPDIR points into the test's folder for the whole loop, so any temporary file the save
    // makes can be listed by the last check.
    const TemporaryFolder temporary(TempDir() / "tmp");
    const fs::path output = TempDir() / "out.dxf";
    const fs::path link = TempDir() / "link.dxf";
    const std::string old = LinesText(1, 20, "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Truncating through ofstream rewrites the same inode, so the link made in the first round
        // still names the output.
        std::ofstream(output, std::ios::binary | std::ios::trunc) << old;
        if (!fs::exists(link))
            fs::create_hard_link(output, link);
        // The inode before the save; the same inode and a link count of 2 afterwards show the text
        // went into the existing file, not a new one put in its place.
        const ino_t inode = Stat(output).st_ino;
        Open(WriteFile("in.dxf", c.input), c.limit);
        c.disk();
        beeps.clear();
        Save(link);
        ClearDiskSeams();
        const std::string& expected = c.saved.empty() ? old : c.saved;
        EXPECT_EQ(Status(), c.saved.empty() ? link.string() + kCannotSave : kSavedAs + link.string());
        // A failed save reports on the status line only, with no beep.
        EXPECT_TRUE(beeps.empty());
        EXPECT_TRUE(SameBytes(ReadBytes(output), expected));
        EXPECT_TRUE(SameBytes(ReadBytes(link), expected));
        EXPECT_EQ(Stat(output).st_ino, inode);
        EXPECT_EQ(Stat(output).st_nlink, 2u);
        // Nothing is left of the new text's first copy.
        EXPECT_TRUE(Names(TempDir() / "tmp").empty());
    }
}

TEST_F(SaveSequenceTest, SplicedSaveTellsAnInputChangedSinceTheLoadByItsBytesAlone)
{
    const std::string ten = LinesText(1, 10, "\n");
    const auto append = [](const fs::path& in) { std::ofstream(in, std::ios::app) << "added\n"; };
    // Another program writes the input again with one text in place of another of the same length.
    const auto replace = [](std::string from, std::string to) {
        return [from, to](const fs::path& in) {
            std::string text = ReadBytes(in);
            text.replace(text.find(from), from.size(), to);
            std::ofstream(in, std::ios::binary | std::ios::trunc) << text;
        };
    };
    // Moves the time two seconds on and keeps the bytes; the cases that use it must still save.
    const auto later = [](const fs::path& in) { fs::last_write_time(in, fs::last_write_time(in) + std::chrono::seconds(2)); };
    // The bytes the load read, after the row inserted at row 1.
    const std::string tenSaved = "\r\n" + LinesText(1, 10, "\r\n");
    const std::string sectionSaved = "\r\n" + CrLf({"0", "SECTION", "2", "ENTITIES", "x1", "x2", "x3", "0", "ENDSEC"});
    std::string filler;
    for (int i = 0; i < 10'000; ++i)
        filler += " 10\n";
    const std::string blockSection = "0\nSECTION\n2\nENTITIES\n" + filler + "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\nobj\n" +
                                     filler + filler + filler + "0\nENDSEC\n0\nEOF\n";
    // The section as the save writes it: the empty row, the header, 10000 filler lines and its
    // end, with nothing of OBJECTS.
    std::string blockSectionSaved = "\r\n" + CrLf({"0", "SECTION", "2", "ENTITIES"});
    for (int i = 0; i < 10'000; ++i)
        blockSectionSaved += " 10\r\n";
    blockSectionSaved += CrLf({"0", "ENDSEC"});
    struct Case {
        const char* what;
        std::string input;
        std::string limit;
        TMenuItem* TForm1::*open;
        std::function<void(const fs::path&)> change;
        std::string saved; // "" when the save must fail
    };
    // Cases with "" for saved must fail, keep "old\n" and leave no work file; the others must
    // write exactly the text read at the load, with the inserted row.
    const Case cases[] = {
        {"lines added", ten, "3", &TForm1::Open1, append, ""},
        {"rewritten to the same size, a second later", ten, "3", &TForm1::Open1,
         [](const fs::path& in) {
             std::string text = ReadBytes(in);
             std::transform(text.begin(), text.end(), text.begin(), [](char ch) { return std::toupper(ch); });
             const auto time = fs::last_write_time(in);
             std::ofstream(in, std::ios::binary | std::ios::trunc) << text;
             fs::last_write_time(in, time + std::chrono::seconds(1));
         },
         ""},
        // As where time stamps are coarse: a change within the tick the load saw.
        {"rewritten to the same size at the time the load saw", LinesText(1, 5, "\n"), "3", &TForm1::Open1,
         [](const fs::path& in) {
             const auto time = fs::last_write_time(in);
             std::ofstream(in, std::ios::binary | std::ios::trunc) << "NNNNN\nline1\nline2\nline3\nline4\n";
             // Size and time both match what the load saw, so only a comparison of the bytes can
             // tell the change.
             fs::last_write_time(in, time);
         },
         ""},
        {"emptied", ten, "3", &TForm1::Open1, [](const fs::path& in) { std::ofstream(in, std::ios::trunc).flush(); },
         ""},
        {"a line of a cut section changed", kTwoSections, "5", &TForm1::Open6,
         replace("x3", "y3"), ""},
        {"only touched", ten, "3", &TForm1::Open1, later, tenSaved},
        {"the same bytes written over it", ten, "3", &TForm1::Open1,
         [later](const fs::path& in) {
             const std::string text = ReadBytes(in);
             // The same bytes written through truncation keep the inode; later then moves the
             // time.
             std::ofstream(in, std::ios::binary | std::ios::trunc) << text;
             later(in);
         },
         tenSaved},
        {"replaced by a file of the same text", ten, "3", &TForm1::Open1,
         [&ten](const fs::path& in) {
             // The rename puts a new file with the same bytes in the input's place; its text is
             // unchanged, so the save goes through.
             std::ofstream(in.string() + ".new", std::ios::binary) << ten;
             fs::rename(in.string() + ".new", in);
         },
         tenSaved},
        // The work copy holds the text as read before the change came.
        {"lines added once the input is copied", ten, "3", &TForm1::Open1,
         [append](const fs::path& in) {
             // The flag is shared through a pointer so every copy of the lambda sees it; the input
             // gets its extra line at the save's first write only, and each write still reaches
             // the disk.
             auto changed = std::make_shared<bool>(false);
             seams::fileWrite = [in, append, changed](int fd, const char* data, std::size_t size) -> long {
                 if (!*changed)
                     append(in);
                 *changed = true;
                 return static_cast<long>(::write(fd, data, size));
             };
         },
         tenSaved},
        {"lines added after a cut section's end", kTwoSections, "5", &TForm1::Open6, append, sectionSaved},
        // Past the cut the load counts whole blocks of lines: the end comes amid one.
        {"a line changed after a cut section's end, in the block the load counted it in", blockSection, "5",
         &TForm1::Open6,
         replace("obj", "OBJ"), blockSectionSaved},
        {"the whole file held: the grid alone is saved", ten, "10000", &TForm1::Open1,
         [](const fs::path& in) { std::ofstream(in, std::ios::trunc).flush(); }, tenSaved},
    };
    const fs::path output = TempDir() / "out.dxf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path input = WriteFile("in.dxf", c.input);
        // "old\n" is put back for each case, so a failure can be told from a success.
        std::ofstream(output, std::ios::binary | std::ios::trunc) << "old\n";
        // Removed so that the check for no work file after a failure concerns this case alone.
        fs::remove(WorkFile());
        Open(input, c.limit, c.open);
        ClickCell(1, 1);
        PressKey(Form1->StringGrid1->Widget(), Qt::Key_I, Qt::ControlModifier);
        // The change comes after the load and before the save; in the work-copy case it only sets
        // the seam, which acts during the save.
        c.change(input);
        beeps.clear();
        Save(output);
        ClearDiskSeams();
        EXPECT_TRUE(beeps.empty());
        if (c.saved.empty()) {
            EXPECT_EQ(Status(), output.string() + kCannotSave);
            EXPECT_EQ(ReadBytes(output), "old\n");
            EXPECT_FALSE(fs::exists(WorkFile()));
        } else {
            EXPECT_EQ(Status(), kSavedAs + output.string());
            EXPECT_TRUE(SameBytes(ReadBytes(output), c.saved));
        }
    }
}

// The file's time changed by the program's own failed write (a reserve changes it before it fails for want
// of room) is no change of its text: once there is room, the save goes through.
TEST_F(SaveSequenceTest, AFailedInPlaceSaveOverTheInputLeavesItSavableOnceThereIsRoom)
{
    // The link gives the input a second name; limit "5" cuts the load, and the row put in at row 1
    // gives the leading CR LF expected later.
    const fs::path input = WriteFile("in.dxf", LinesText(1, 20, "\n"));
    const fs::path link = TempDir() / "link.dxf";
    fs::create_hard_link(input, link);
    Open(input, "5");
    ClickCell(1, 1);
    PressKey(Form1->StringGrid1->Widget(), Qt::Key_I, Qt::ControlModifier);
    seams::fileReserve = [](int fd, long long) {
        // futimens takes the access time first, left as it is by UTIME_OMIT, then the modification
        // time, set ten seconds past now.
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 10, 0}};
        EXPECT_EQ(::futimens(fd, times), 0);
        return ENOSPC;
    };
    const auto before = fs::last_write_time(input);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(Status(), input.string() + kCannotSave);
    EXPECT_EQ(ReadBytes(input), LinesText(1, 20, "\n"));
    // The failed save did move the file's time, so the saves below show that a time changed by the
    // program's own attempt is not taken for a change of the text.
    EXPECT_NE(fs::last_write_time(input), before);
    ClearDiskSeams();
    // First over the input, then to a new file; both must splice the same 20 lines after the empty
    // row.
    for (const fs::path& output : {input, TempDir() / "out.dxf"}) {
        Save(output);
        EXPECT_EQ(Status(), kSavedAs + output.string());
        EXPECT_EQ(ReadBytes(output), "\r\n" + LinesText(1, 20, "\r\n"));
    }
    // The link still reads as the input, so the save that went through wrote into the existing
    // file.
    EXPECT_EQ(ReadBytes(link), ReadBytes(input));
}

TEST_F(SaveSequenceTest, ALineEndPutIntoARowIsCountedAsTheFileGetsIt)
{
    struct Case {
        const char* what;
        std::string input;
        std::string limit;
        TMenuItem* TForm1::*open;
        // In both cases the edited row is the grid's last, so the file lines after it are spliced
        // from the input.
        int row; // edited, also the line of the saved file it becomes
        std::vector<std::string> saved; // the file as saved without the edit
    };
    const Case cases[] = {
        {"cut whole load", "a\nb\nc\nd\n", "2", &TForm1::Open1, 2, {"a", "b", "c", "d"}},
        {"cut section", kTwoSections, "5", &TForm1::Open6, 5,
         {"0", "SECTION", "2", "ENTITIES", "x1", "x2", "x3", "0", "ENDSEC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pasted, the line end is dropped; a row that holds one anyway (only the program can put it there)
        // ends a line of the file, which the later saves over it must count.
        for (const bool pasted : {true, false}) {
            SCOPED_TRACE(pasted);
            const fs::path input = WriteFile("in.dxf", c.input);
            Open(input, c.limit, c.open);
            if (pasted) {
                // The pasted "x\ny" loses its line end and Return ends the edit, leaving "xy".
                PasteOverCell(c.row, "x\ny");
                PressKey(CellEditor(), Qt::Key_Return);
            } else {
                // SetCell puts "x\ny" into the cell as it is, line end included.
                Form1->StringGrid1->SetCell(1, c.row, "x\ny");
            }
            std::vector<std::string> lines = c.saved;
            // Rows count from 1, the vector from 0.
            lines[static_cast<std::size_t>(c.row - 1)] = pasted ? "xy" : "x\ny";
            std::string expected;
            for (const std::string& line : lines)
                expected += line + "\r\n";
            for (int save = 1; save <= 3; ++save) {
                Save(input, &TForm1::Save1);
                EXPECT_EQ(ReadBytes(input), expected) << save;
            }
        }
    }
}
