// Saving.
#include "editor/Unit1.h"

void TForm1::Save1Click(TObject*) {}

void TForm1::SaveAs1Click(TObject*) {}
