// Saves after earlier saves, undos, failed opens, linked outputs and full disks: no line lost or repeated.
#include <cerrno>
#include <unistd.h>

#include "SavingSupport.h"

namespace {

// Text lines ended by CR LF, as a save writes them.
std::string CrLf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

} // namespace

class SaveSequenceTest : public SavingTest {};

TEST_F(SaveSequenceTest, NoRoomForTheNewFileFailsAndKeepsTheOldOutput)
{
    struct Case {
        const char* what;
        int error;
        bool saved;
    };
    const Case cases[] = {
        {"disk full", ENOSPC, false},
        {"quota used up", EDQUOT, false},
        {"too many open files", EMFILE, false},
        {"folder refusing new files", EACCES, true},
    };
    const fs::path output = TempDir() / "out.dxf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(output, std::ios::binary | std::ios::trunc) << "old\n";
        Open(WriteFile("in.dxf", "a\nb\n"));
        seams::newFile = [&c](char*) {
            errno = c.error;
            return -1;
        };
        // Where there is no room for a new file, there is none for the old one's new text either.
        seams::fileWrite = [&c](int fd, const char* data, std::size_t size) -> long {
            if (c.saved)
                return static_cast<long>(::write(fd, data, size));
            errno = ENOSPC;
            return -1;
        };
        Save(output);
        seams::newFile = nullptr;
        seams::fileWrite = nullptr;
        EXPECT_EQ(Status(), c.saved ? kSavedAs + output.string() : output.string() + kCannotSave);
        EXPECT_EQ(ReadBytes(output), c.saved ? CrLf({"a", "b"}) : "old\n");
    }
}
