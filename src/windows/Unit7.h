#pragma once
// The description help text window: what the program is for and how to work with it.
#include "platform/Vcl.h"

class TForm7 : public TForm {
public:
    explicit TForm7(TApplication* owner);
    TMemo* Memo1;
    TButton* Button1;
    void Button1Click(TObject* Sender);
};

extern TForm7* Form7;
