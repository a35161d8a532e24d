/*
 * Out-of-line AnsiString members: 1-based cutting and searching, trimming, ASCII upper-casing and
 * number parsing, each handing the bytes to a shared helper.
 */
#include "platform/AnsiString.h"

#include "platform/Convert.h"
#include "platform/TextCodec.h"

AnsiString AnsiString::SubString(int pos, int count) const
{
    // A start before position 1 gives up the positions lost: SubString(-1, 5) becomes SubString(1,
    // 3).
    if (pos < 1) {
        count += pos - 1;
        pos = 1;
    }
    if (count <= 0 || pos > Length())
        return AnsiString();
    return AnsiString(s_.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count)));
}

int AnsiString::Pos(const AnsiString& sub) const
{
    const auto at = s_.find(sub.s_);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString AnsiString::Trim() const { return AnsiString(TrimView(s_)); }

AnsiString AnsiString::UpperCase() const { return AnsiString(UpperCaseAscii(s_)); }

int AnsiString::ToInt() const { return StrToInt(*this); }

double AnsiString::ToDouble() const { return StrToFloat(*this); }
