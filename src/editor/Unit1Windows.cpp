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

void CentreOn(TForm* window, const TForm* over)
{
    // Integer halves truncate toward zero, also when the window is the larger one.
    window->SetLeft(over->Left() + (over->Width() - window->Width()) / 2);
    window->SetTop(over->Top() + (over->Height() - window->Height()) / 2);
}

void TForm1::About1Click(TObject*)
{
    CentreOn(Form5, this);
    Form5->Show();
}
