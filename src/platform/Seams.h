#pragma once
// Replaceable ends of the outside world: tests script dialogs and record beeps and message boxes.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/AnsiString.h"

class TOpenDialog;
class TSaveDialog;
class TPrintDialog;

namespace seams {

// Each answers the dialog as the user would; unset means the real dialog.
extern std::function<bool(TOpenDialog&)> openDialog;
extern std::function<bool(TSaveDialog&)> saveDialog;
extern std::function<bool(TPrintDialog&)> printDialog;
// Unset means the system beep.
extern std::function<void()> beep;
// Unset means a real message box: caption, text.
extern std::function<void(const AnsiString&, const AnsiString&)> messageBox;
// Called on every ProcessMessages, before pending events run.
extern std::function<void()> processMessages;
// The running program's file; unset means the executable itself.
extern std::function<std::string()> exeName;
// Writes bytes to an open file as write(2) does; unset means write(2).
extern std::function<long(int fd, const char* data, std::size_t size)> fileWrite;
// Reads bytes at an offset of an open file as pread(2) does; unset means pread(2).
extern std::function<long(int fd, char* data, std::size_t size, long long offset)> fileRead;
// Makes a new file from a mkostemp(3) pattern as mkostemp does (a descriptor, or -1 with errno set);
// unset means mkostemp.
extern std::function<int(char* pattern)> newFile;
// Reserves room for the first `length` bytes of an open file as posix_fallocate(3) does (0, or an error
// number); unset means posix_fallocate.
extern std::function<int(int fd, long long length)> fileReserve;

void Reset();

} // namespace seams
