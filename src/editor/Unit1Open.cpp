// Open commands, the load mode and dropped files.
#include "editor/Unit1.h"

void TForm1::Open1Click(TObject*) {}

void TForm1::Open2Click(TObject*) {}

void TForm1::Open3Click(TObject*) {}

void TForm1::Open4Click(TObject*) {}

void TForm1::Open5Click(TObject*) {}

void TForm1::Open6Click(TObject*) {}

void TForm1::Open7Click(TObject*) {}

void TForm1::ComboBox2Exit(TObject*) {}

void SetLoadMode(TForm1*, int) {}

void WMDropFiles(TForm1*, TMessage&) {}
