/*
 * Declares the About window's form class, its controls and the Ok handler.
 */
#pragma once
// The About box window.
#include "platform/Vcl.h"

class TForm5 : public TForm {
public:
    explicit TForm5(TApplication* owner);
    TLabel *Label1, *Label2, *Label3;
    TImage* Image1;
    TBitBtn* BitBtn1;
    void BitBtn1Click(TObject* Sender);
};

extern TForm5* Form5;
