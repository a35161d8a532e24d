// Entity attributes and the length check.
#include "editor/Unit1.h"

void TForm1::LcheckClick(TObject*) {}

void TForm1::ComboBox3Exit(TObject*) {}
