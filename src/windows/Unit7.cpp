/*
 * Gives the description help window its always-on-top 498 by 399 frame.
 */
#include "windows/Unit7.h"

#include "windows/DialogFrame.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "説明(MERVO) ", 498, 399, clSilver, TFormStyle::fsStayOnTop);
}
