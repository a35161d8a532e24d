// The data sheet command of the main window.
#include "editor/Unit1.h"

void TForm1::N6Click(TObject*) {}
