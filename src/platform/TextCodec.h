#pragma once
// The one place where file bytes meet Qt's Unicode text.
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

bool IsValidUtf8(std::string_view bytes);
// Bytes as shown: UTF-8 when they are valid UTF-8, otherwise Shift-JIS (CP932).
QString BytesToQString(std::string_view bytes);
// The beginning of the bytes, as many as can show across `pixels` device pixels, cut between characters.
std::string_view ShownPrefix(std::string_view bytes, int pixels);
// Bytes as the line grid shows and edits them, none lost: as BytesToQString, but a byte that is no
// character there, and a CR or LF, comes as a code point of its own, U+DC00 + the byte (an unpaired
// surrogate, which Qt draws as a replacement character), that QStringToBytes turns back into the byte.
// `starts`, when given, gets the offset of the first byte of each UTF-16 unit.
QString CellText(std::string_view bytes, std::vector<std::size_t>* starts = nullptr);
// Typed text as stored: Shift-JIS while the loaded file is Shift-JIS, UTF-8 otherwise; a code point that
// CellText made of a byte is that byte again, and a character that Shift-JIS lacks is "?".
std::string QStringToBytes(const QString& text);
// The same, appended to `out`; `starts` as CellText gives them.
void AppendTypedBytes(QStringView text, std::string& out, std::vector<std::size_t>* starts);
// The first byte of a two-byte Shift-JIS character.
bool IsShiftJisLead(unsigned char c);
void SetShiftJisInput(bool on);
bool ShiftJisInput();
// Where `wanted` occurs in `text` from the first byte of a Shift-JIS character on, given its first
// occurrence `at` (npos when none).
std::size_t FindAtShiftJisCharacter(std::string_view text, std::string_view wanted, std::size_t at);
// Where `wanted` first occurs in `text`, or npos; while the loaded file is Shift-JIS, only at the first
// byte of a character, so that a trail byte never starts a match.
inline std::size_t FindText(std::string_view text, std::string_view wanted)
{
    const std::size_t at = text.find(wanted);
    return at == std::string_view::npos || !ShiftJisInput() ? at : FindAtShiftJisCharacter(text, wanted, at);
}
// Upper-cases ASCII letters only, never the trail byte of a Shift-JIS character.
std::string UpperCaseAscii(std::string_view bytes);
// The same into `out`, which keeps its buffer: no allocation once it is large enough.
void UpperCaseAscii(std::string_view bytes, std::string& out);
