#pragma once
// The About box window.
#include "platform/Vcl.h"

class TForm5 : public TForm {
public:
    explicit TForm5(TApplication* owner);
};

extern TForm5* Form5;
