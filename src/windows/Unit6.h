#pragma once
// The functions help text window: what the program can do.
#include "platform/Vcl.h"

class TForm6 : public TForm {
public:
    explicit TForm6(TApplication* owner);
    TMemo* Memo1;
    TButton* Button1;
    void Button1Click(TObject* Sender);
};

extern TForm6* Form6;
