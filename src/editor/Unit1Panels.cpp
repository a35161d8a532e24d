// Which attribute panels show for a hit's type, and the rows of the geometry panel.
#include "editor/Unit1.h"

void ShowPanelsForType(TForm1*, const AnsiString&) {}

void ArrangeGeometryPanel(TForm1*, const AnsiString&) {}

void ShowColorPanel(TForm1*) {}

void ShowNamesPanel(TForm1*) {}

void HideAttributePanels(TForm1*) {}

void ClearAttributes(TForm1*) {}
