#include "platform/Seams.h"

namespace seams {

// Each hook starts empty, which its callers read as using the real dialog, beep or file call.
std::function<bool(TOpenDialog&)> openDialog;
std::function<bool(TSaveDialog&)> saveDialog;
std::function<bool(TPrintDialog&)> printDialog;
std::function<void()> beep;
std::function<void(const AnsiString&, const AnsiString&)> messageBox;
std::function<void()> processMessages;
std::function<std::string()> exeName;
std::function<long(int, const char*, std::size_t)> fileWrite;
std::function<long(int, char*, std::size_t, long long)> fileRead;
std::function<int(char*)> newFile;
std::function<int(int, long long)> fileReserve;

// Empties every hook again, so all later calls go to the real system until a hook is set anew.
void Reset()
{
    openDialog = nullptr;
    saveDialog = nullptr;
    printDialog = nullptr;
    beep = nullptr;
    messageBox = nullptr;
    processMessages = nullptr;
    exeName = nullptr;
    fileWrite = nullptr;
    fileRead = nullptr;
    newFile = nullptr;
    fileReserve = nullptr;
}

} // namespace seams
