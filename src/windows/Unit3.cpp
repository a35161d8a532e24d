/*
 * Builds the centred, always-on-top progress window with a 0–100 bar. Any request to close it sets
 * the main form's FLoadCancel to 1 and leaves CanClose as it was given.
 */
#include "windows/Unit3.h"

#include "editor/Unit1.h"
#include "windows/DialogFrame.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "Form3", 382, 103, clSilver, TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poScreenCenter);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetBounds(120, 40, 153, 16);
    ProgressBar1->SetRange(0, 100);
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

void TForm3::FormCloseQuery(TObject*, bool&) { Form1->FLoadCancel = 1; }
