#pragma once
// The insert/delete history: the list of edits that undo takes back, newest last.
#include "platform/Vcl.h"

class TForm4 : public TForm {
public:
    explicit TForm4(TApplication* owner);
    TStringGrid* StringGrid1;
    TEdit* Edit1;
    void FormCreate(TObject* Sender);
};

extern TForm4* Form4;
