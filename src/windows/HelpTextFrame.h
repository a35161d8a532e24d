#pragma once
#include <vector>

#include "windows/DialogFrame.h"

// The layout that both help-text windows share: a wrapping memo with a fixed text over a Close button.
inline void HelpTextFrame(TForm* form, const char* caption, const std::vector<AnsiString>& text, TMemo*& memo,
                          TButton*& close)
{
    DialogFrame(form, caption, 498, 399, clSilver, TFormStyle::fsStayOnTop);
    memo = new TMemo(form);
    memo->SetBounds(12, 21, 475, 337);
    memo->SetColor(clWhite);
    memo->SetFont(TFont{kGothic, 12, clBlack});
    memo->SetVerticalScrollBar(true);
    memo->SetLines(text);
    close = new TButton(form, "Close");
    close->SetBounds(399, 368, 88, 20);
}
