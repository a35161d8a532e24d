#pragma once
// The few system calls the program makes: dropped files, the system menu, the beep.
#include <cstdint>
#include <vector>

#include "platform/AnsiString.h"

class TForm;

constexpr unsigned WM_DROPFILES = 0x233;

struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

using HDROP = std::uintptr_t;

void DragAcceptFiles(TForm* form, bool accept);
// Hands the dropped names to a new drop handle (the window's drop event does this).
HDROP MakeDrop(std::vector<AnsiString> names);
// The name of dropped file `index`, whole.
AnsiString DragQueryFile(HDROP drop, unsigned index);
unsigned DragFileCount(HDROP drop);
// Releases the drop; its handle is no longer valid.
void DragFinish(HDROP drop);
bool DropIsLive(HDROP drop);

// The window menu of a form, as entries by position: Restore, Move, Size, Minimize, Maximize, -, Close.
struct TSystemMenu {
    TForm* Form = nullptr;
    std::vector<AnsiString> Entries;
};
TSystemMenu* GetSystemMenu(TForm* form, bool revert);
constexpr unsigned MF_BYPOSITION = 0x400;
bool DeleteMenu(TSystemMenu* menu, unsigned position, unsigned flags);

// The system's default beep (type 0).
void MessageBeep(unsigned type);
