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

TEST_F(SaveSequenceTest, HardLinkedOutputIsWrittenInPlaceForEveryName)
{
    const fs::path input = WriteFile("in.dxf", "a\nb\nc\n");
    const fs::path link = TempDir() / "link.dxf";
    fs::create_hard_link(input, link);
    Open(input, "1");
    ClickCell(1, 1);
    CtrlKey(Qt::Key_I);
    const std::string expected = CrLf({"", "a", "b", "c"});
    Save(link);
    EXPECT_EQ(ReadBytes(link), expected);
    EXPECT_EQ(ReadBytes(input), expected);
    EXPECT_EQ(fs::hard_link_count(input), 2u);
    Save(input, &TForm1::Save1);
    EXPECT_EQ(ReadBytes(input), expected);
}
