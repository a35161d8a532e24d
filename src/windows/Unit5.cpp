#include "windows/Unit5.h"

#include "windows/DialogFrame.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "バージョン情報", 350, 210, clBtnFace, TFormStyle::fsStayOnTop);
}
