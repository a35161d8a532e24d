// Entity and text search.
#include "editor/Unit1.h"

void TForm1::ds1Click(TObject*) {}

void TForm1::ds2Click(TObject*) {}

void TForm1::ds3Click(TObject*) {}

void TForm1::Label1DblClick(TObject*) {}

void TForm1::Edit2DblClick(TObject*) {}

void TForm1::ComboBox1Change(TObject*) {}

void TForm1::ComboBox1Exit(TObject*) {}

void TForm1::BitBtn1Click(TObject*) {}

void TForm1::BitBtn3Click(TObject*) {}

void TForm1::BitBtn4Click(TObject*) {}
