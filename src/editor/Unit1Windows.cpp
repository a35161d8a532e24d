// The About box, the help texts and the hidden copy item.
#include "editor/Unit1.h"
#include "windows/Unit5.h"
#include "windows/Unit6.h"
#include "windows/Unit7.h"

// A hidden but enabled item keeps its shortcut, so Ctrl+C anywhere in the window copies nothing.
void TForm1::Copy1Click(TObject*) {}

void TForm1::Edit6Change(TObject*) {}

namespace {

// Places a help window about the main window's centre, `offset` pixels right of and below it; each size
// is halved on its own.
void ShowHelpWindow(TForm1* main, TForm* window, int offset)
{
    window->SetTop(main->Top() + main->Height() / 2 - window->Height() / 2 + offset);
    window->SetLeft(main->Left() + main->Width() / 2 - window->Width() / 2 + offset);
    window->Show();
}

} // namespace

void TForm1::Commands1Click(TObject*) { ShowHelpWindow(this, Form6, -10); }

void TForm1::Tutorial1Click(TObject*) { ShowHelpWindow(this, Form7, 10); }

void TForm1::About1Click(TObject*)
{
    // Integer halves truncate toward zero, also when the box is the larger window.
    Form5->SetLeft(Left() + (Width() - Form5->Width()) / 2);
    Form5->SetTop(Top() + (Height() - Form5->Height()) / 2);
    Form5->Show();
}
