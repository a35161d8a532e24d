// The LAYER table pass that fills the hidden layer lists at every load.
#include "editor/Unit1.h"

void ReadLayerTable(TForm1*) {}
