// The About box, the help texts and the hidden copy item.
#include "editor/Unit1.h"

void TForm1::Copy1Click(TObject*) {}

void TForm1::Edit6Change(TObject*) {}

void TForm1::Commands1Click(TObject*) {}

void TForm1::Tutorial1Click(TObject*) {}

void TForm1::About1Click(TObject*) {}
