#pragma once
// The description help text window.
#include "platform/Vcl.h"

class TForm7 : public TForm {
public:
    explicit TForm7(TApplication* owner);
};

extern TForm7* Form7;
