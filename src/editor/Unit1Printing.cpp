// Printing.
#include "editor/Unit1.h"

void TForm1::Print1Click(TObject*) {}
