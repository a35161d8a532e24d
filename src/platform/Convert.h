#pragma once
// Locale-independent conversions between text and numbers, with the program's own error texts.
#include "platform/AnsiString.h"

int StrToInt(const AnsiString& text);
double StrToFloat(const AnsiString& text);
// A single-precision value from a double; raises EOverflow when it does not fit or is infinite or NaN.
float ToSingle(double value);
AnsiString IntToStr(long long value);
// General format with 15 significant digits: "6.28318548202515", "1E-6", "1E15".
AnsiString FloatToStr(double value);
