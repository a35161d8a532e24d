/*
 * Builds the About box: three centred white labels for name, version and date, the 32-pixel
 * program icon, and an Ok button whose click closes the window.
 */
#include "windows/Unit5.h"

#include "platform/Icons.h"
#include "windows/DialogFrame.h"

TForm5* Form5 = nullptr;

namespace {

// Every label has left 71 and width 209 with autosize off, so each caption is centred on the same
// column whatever its length.
TLabel* CentredLabel(TForm5* form, const char* caption, int top, int height, int fontHeight)
{
    auto* label = new TLabel(form, caption);
    label->SetAutoSize(false);
    label->SetBounds(71, top, 209, height);
    label->SetAlignment(TAlignment::taCenter);
    label->SetFont(TFont{kPGothic, fontHeight, clWhite});
    return label;
}

} // namespace

TForm5::TForm5(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "バージョン情報", 350, 210, clBtnFace, TFormStyle::fsStayOnTop);
    Label1 = CentredLabel(this, "MERVO", 20, 20, 17);
    Label2 = CentredLabel(this, "Version 1.80", 52, 15, 15);
    Label3 = CentredLabel(this, "2002.04.21", 76, 15, 15);
    Image1 = new TImage(this);
    Image1->SetBounds(48, 52, 32, 32);
    Image1->SetPicture(ProgramIconImage(32));
    BitBtn1 = new TBitBtn(this, "Ok");
    BitBtn1->SetBounds(131, 180, 88, 20);
    BitBtn1->OnClick = Handler(this, &TForm5::BitBtn1Click);
}

void TForm5::BitBtn1Click(TObject*) { Close(); }
