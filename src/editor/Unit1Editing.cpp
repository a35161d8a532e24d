// Insert, delete, undo and delete marks.
#include "editor/Unit1.h"

void TForm1::Undo1Click(TObject*) {}

void TForm1::Insert1Click(TObject*) {}

void TForm1::Delete1Click(TObject*) {}

void TForm1::Delete2Click(TObject*) {}

void TForm1::Delete3Click(TObject*) {}
