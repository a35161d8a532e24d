// Section and table jumps and the word buttons.
#include "editor/Unit1.h"

void TForm1::BitBtn5Click(TObject*) {}

void TForm1::BitBtn6Click(TObject*) {}

void TForm1::BitBtn7Click(TObject*) {}

void TForm1::BitBtn8Click(TObject*) {}

void TForm1::BitBtn9Click(TObject*) {}

void TForm1::BitBtn10Click(TObject*) {}

void TForm1::BitBtn11Click(TObject*) {}

void TForm1::BitBtn12Click(TObject*) {}

void TForm1::BitBtn13Click(TObject*) {}

void TForm1::BitBtn14Click(TObject*) {}

void TForm1::BitBtn15Click(TObject*) {}

void TForm1::BitBtn16Click(TObject*) {}

void TForm1::BitBtn17Click(TObject*) {}

void TForm1::BitBtn18Click(TObject*) {}

void TForm1::BitBtn19Click(TObject*) {}

void TForm1::BitBtn20Click(TObject*) {}

void TForm1::BitBtn21Click(TObject*) {}

void TForm1::BitBtn24Click(TObject*) {}

void TForm1::KSectionTable1Click(TObject*) {}
void TForm1::BitBtn0MouseUp(TObject*, TMouseButton, TShiftState, int, int) {}

void GoToSection(TForm1*, const AnsiString&) {}

void GoToTable(TForm1*, const AnsiString&) {}

void EnableSectionButtons(TForm1*) {}
