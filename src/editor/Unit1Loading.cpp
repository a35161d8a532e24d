// Whole-file and section loading into the line grid.
#include "editor/Unit1.h"

void ResetForLoad(TForm1*) {}

void LoadWholeFile(TForm1*, const AnsiString&) {}

void LoadSection(TForm1*, const AnsiString&, const AnsiString&) {}

bool LoadRunning(TForm1*) { return false; }

bool RefusedDuringLoad(TForm1*) { return false; }
