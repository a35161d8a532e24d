#pragma once
// The functions help text window.
#include "platform/Vcl.h"

class TForm6 : public TForm {
public:
    explicit TForm6(TApplication* owner);
};

extern TForm6* Form6;
