#pragma once
// The data sheet window: a summary of the loaded drawing.
#include "platform/Vcl.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TApplication* owner);
};

extern TForm2* Form2;
