#include "datasheet/Unit2.h"

#include "windows/DialogFrame.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "ﾃﾞｰﾀｼｰﾄ", 513, 440, clSilver, TFormStyle::fsNormal);
}
