#pragma once
// Replaceable ends of the outside world: tests script dialogs and record beeps and message boxes.
#include <functional>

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

void Reset();

} // namespace seams
