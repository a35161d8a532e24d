// The layer panel.
#include "editor/Unit1.h"

void TForm1::Edit11Change(TObject*) {}

void TForm1::Edit11Click(TObject*) {}

void TForm1::Panel5Click(TObject*) {}
