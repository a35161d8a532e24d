/*
 * Gives the functions help window its always-on-top 498 by 399 frame.
 */
#include "windows/Unit6.h"

#include "windows/DialogFrame.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "機能（MERVO）", 498, 399, clSilver, TFormStyle::fsStayOnTop);
}
