// Saves where the file layer meets a pipe, an in-place write, or a read or write failing while the input's
// rest is copied.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "SavingSupport.h"

namespace {

// SIGPIPE ignored for as long as it lives: a write to a pipe nobody reads fails with EPIPE instead.
class PipeSignalIgnored {
public:
    // Saves the previous SIGPIPE action in old_ and installs SIG_IGN; the destructor puts old_
    // back, and copying is deleted so it is restored only once.
    PipeSignalIgnored()
    {
        // Value-initialised, so the mask and flags are zero and only the handler is set.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old_);
    }
    ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &old_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction old_ {};
};

// Whether the file open as `fd` stands right in `folder`.
bool InFolder(int fd, const fs::path& folder)
{
    std::error_code error;
    // On Linux /proc/self/fd/N is a link to the open file's path; any error reading it or
    // comparing folders gives false.
    const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return !error && fs::equivalent(file.parent_path(), folder, error);
}

// Forwards to ::write unchanged; serves as a write seam that behaves like the real call.
long PassWrite(int fd, const char* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); }

} // namespace

class OutputFileTest : public SavingTest {};

TEST_F(OutputFileTest, APipeWhoseWriteFailsStaysInItsFolder)
{
    const fs::path pipe = TempDir() / "pipe.dxf";
    const PipeSignalIgnored ignored;
    // Two failures: the seam reports EIO, or it closes the only reader so the real write fails
    // with EPIPE, since SIGPIPE is ignored.
    for (const bool readerGone : {false, true}) {
        SCOPED_TRACE(readerGone ? "the reader gone" : "the write failing");
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // Without a reader the pipe is refused before a byte is written.
        int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        Open(WriteFile("in.dxf", "a\nb\n"));
        seams::fileWrite = [readerGone, &reader](int fd, const char* data, std::size_t size) -> long {
            if (!readerGone) {
                errno = EIO;
                return -1;
            }
            ::close(reader);
            reader = -1;
            return PassWrite(fd, data, size);
        };
        Save(pipe);
        seams::fileWrite = nullptr;
        // The reader is still open when the seam did not close it.
        if (reader >= 0)
            ::close(reader);
        EXPECT_EQ(Status(), pipe.string() + kCannotSave);
        // The pipe is still a pipe, so a failed save did not put a regular file in its place.
        EXPECT_TRUE(fs::is_fifo(pipe));
    }
}

TEST_F(OutputFileTest, InPlaceWriteReservesRoomForExactlyTheNewText)
{
    const fs::path output = TempDir() / "out.dxf";
    const fs::path link = TempDir() / "link.dxf";
    struct Case {
        const char* what;
        std::string limit;
        std::function<fs::path()> prepare; // returns the name saved to
    };
    const Case cases[] = {
        {"a second name", "10000",
         [&] {
             // A hard link gives the output a second name, and the save goes through that name.
             fs::create_hard_link(output, link);
             return link;
         }},
        {"a folder refusing new files, spliced", "5",
         [&] {
             // Temporary files in TempDir are refused with EACCES, leaving the save no choice but
             // to write over the output; files elsewhere are created as usual.
             seams::newFile = [this](char* pattern) {
                 if (fs::equivalent(fs::path(pattern).parent_path(), TempDir())) {
                     errno = EACCES;
                     return -1;
                 }
                 return ::mkostemp(pattern, O_CLOEXEC);
             };
             return output;
         }},
    };
    const std::string text = LinesText(1, 30, "\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(link);
        fs::remove(output);
        std::ofstream(output, std::ios::binary) << "old\n";
        // A limit of 5 loads only five rows into the grid, so the rest of the input has to be
        // spliced in from the file.
        Open(WriteFile("in.dxf", LinesText(1, 30, "\n")), c.limit);
        const fs::path target = c.prepare();
        std::vector<long long> reserved;
        // Records every reserved length and still reserves with posix_fallocate.
        seams::fileReserve = [&reserved](int fd, long long length) {
            reserved.push_back(length);
            return ::posix_fallocate(fd, 0, length);
        };
        Save(target);
        seams::newFile = nullptr;
        seams::fileReserve = nullptr;
        EXPECT_EQ(Status(), kSavedAs + target.string());
        // Exactly one reservation, sized to the full 30 lines with CR LF endings.
        EXPECT_EQ(reserved, std::vector<long long>{static_cast<long long>(text.size())});
        EXPECT_TRUE(SameBytes(ReadBytes(output), text));
    }
}

TEST_F(OutputFileTest, SplicedSaveFailingInTheInputsRestLeavesEveryFileAsItWas)
{
    const std::string input = LinesText(1, 30, "\n");
    // Bytes the five loaded rows take once saved with CR LF.
    const std::size_t rowBytes = LinesText(1, 5, "\r\n").size();
    struct Case {
        const char* what;
        std::function<void()> disk;
    };
    const Case cases[] = {
        {"a read failing after some bytes",
         [] {
             // Shared so every copy of the seam counts the same reads.
             auto reads = std::make_shared<int>(0);
             seams::fileRead = [reads](int fd, char* data, std::size_t size, long long offset) -> long {
                 // The first read returns at most 10 bytes; every later one fails with EIO.
                 if ((*reads)++ == 0)
                     return static_cast<long>(::pread(fd, data, std::min<std::size_t>(size, 10), offset));
                 errno = EIO;
                 return -1;
             };
             // Only a copy made by hand reads through the seam, and a write seam has the rest copied so.
             seams::fileWrite = PassWrite;
         }},
        {"the disk full some bytes past the rows",
         [this, rowBytes] {
             // Room for the rows plus 10 bytes of the input's rest; writes outside TempDir are not
             // limited.
             auto room = std::make_shared<std::size_t>(rowBytes + 10);
             seams::fileWrite = [this, room](int fd, const char* data, std::size_t size) -> long {
                 if (!InFolder(fd, TempDir()))
                     return PassWrite(fd, data, size);
                 if (*room == 0) {
                     errno = ENOSPC;
                     return -1;
                 }
                 const long n = PassWrite(fd, data, std::min(size, *room));
                 if (n > 0)
                     *room -= static_cast<std::size_t>(n);
                 return n;
             };
         }},
    };
    const fs::path old = TempDir() / "old.dxf";
    for (const Case& c : cases) {
        for (const bool overInput : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (overInput ? ", over the input" : ", to another file"));
            std::ofstream(old, std::ios::binary | std::ios::trunc) << "old\n";
            const fs::path in = WriteFile("in.dxf", input);
            Open(in, "5");
            c.disk();
            beeps.clear();
            const fs::path output = overInput ? in : old;
            // Save1 writes over the input, SaveAs1 writes to the other file.
            Save(output, overInput ? &TForm1::Save1 : &TForm1::SaveAs1);
            seams::fileRead = nullptr;
            seams::fileWrite = nullptr;
            EXPECT_EQ(Status(), output.string() + kCannotSave);
            // A failed save reports itself in the status without a beep.
            EXPECT_TRUE(beeps.empty());
            EXPECT_TRUE(SameBytes(ReadBytes(in), input));
            EXPECT_TRUE(SameBytes(ReadBytes(old), "old\n"));
            // No temporary file is left behind in TempDir or in the program folder.
            EXPECT_EQ(Names(TempDir()), (std::vector<std::string>{"in.dxf", "old.dxf", "program"}));
            EXPECT_EQ(Names(programDir_), std::vector<std::string>{"workdxf000"});
        }
    }
}
