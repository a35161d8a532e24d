// The history window's command.
#include "editor/Unit1.h"

void TForm1::K2Click(TObject*) {}

void PopHistory(TForm1*) {}
