// Line-number jumps and file information.
#include "editor/Unit1.h"

void TForm1::BitBtn2Click(TObject*) {}

void TForm1::BitBtn26Click(TObject*) {}

void TForm1::K1Click(TObject*) {}

void TForm1::Contents1Click(TObject*) {}
