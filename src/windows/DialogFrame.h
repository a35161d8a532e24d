#pragma once
#include "platform/Vcl.h"

// A fixed-size window with a dialog frame, as every secondary window of the program has.
inline void DialogFrame(TForm* form, const char* caption, int width, int height, TColor color, TFormStyle style)
{
    form->SetCaption(caption);
    form->SetFont(TFont{kPGothic, 12, clDefault});
    form->SetColor(color);
    form->SetClientSize(width, height);
    form->SetBorderStyle(TBorderStyle::bsDialog);
    form->SetFormStyle(style);
}
