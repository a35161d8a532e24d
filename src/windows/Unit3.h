#pragma once
// The progress window of the long passes; closing it cancels a load.
#include "platform/Vcl.h"

class TForm3 : public TForm {
public:
    explicit TForm3(TApplication* owner);
    TProgressBar* ProgressBar1;
    void FormCloseQuery(TObject* Sender, bool& CanClose);
};

extern TForm3* Form3;
