#include "platform/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/Exceptions.h"

namespace {

[[noreturn]] void NotAnInteger(const AnsiString& text)
{
    throw EConvertError("'" + text + "' は整数ではありません");
}

[[noreturn]] void NotADecimal(const AnsiString& text)
{
    throw EConvertError("'" + text + "' は浮動小数点数ではありません");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Accepts [sign] digits [. digits] [e|E [sign] digits], with at least one mantissa digit.
bool IsDecimalForm(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) { ++i; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

int StrToInt(const AnsiString& text)
{
    std::string_view s = text.view();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    s.remove_prefix(i);
    // One sign at most; from_chars takes the minus itself but not the plus.
    const bool plus = !s.empty() && s.front() == '+';
    if (plus)
        s.remove_prefix(1);
    const std::size_t firstDigit = !plus && !s.empty() && s.front() == '-' ? 1 : 0;
    if (s.size() <= firstDigit || !IsDigit(s[firstDigit]))
        NotAnInteger(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        NotAnInteger(text);
    return value;
}

double StrToFloat(const AnsiString& text)
{
    const std::string_view s = TrimView(text.view());
    if (!IsDecimalForm(s))
        NotADecimal(text);
    // The form is checked already. strtod in the C locale tells an overflow (infinity) from an
    // underflow (zero or a denormal); from_chars reports both alike.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string digits(s);
    char* end = nullptr;
    const double value = strtod_l(digits.c_str(), &end, cLocale);
    if (end != digits.c_str() + digits.size() || std::isinf(value))
        NotADecimal(text);
    return value;
}

float ToSingle(double value)
{
    // Halfway above the largest single and beyond, the value rounds to infinity: that is the overflow.
    // An infinite or undefined result of the double arithmetic before the store is one as well.
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
    if (!std::isfinite(value) || std::fabs(value) >= kRoundsToInfinity)
        throw EOverflow("浮動小数点演算でオーバーフローしました");
    return static_cast<float>(value);
}

AnsiString IntToStr(long long value) { return AnsiString(value); }

AnsiString FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";
    char buf[40];
    // d.dddddddddddddde[+-]xx: the 15 significant digits and the decimal exponent.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string_view all(buf);
    const bool negative = all.front() == '-';
    if (negative)
        all.remove_prefix(1);
    const auto ePos = all.find('e');
    std::string digits;
    digits += all[0];
    digits += all.substr(2, ePos - 2);
    const int exponent = std::atoi(all.data() + ePos + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits);
            out += '.';
            out += digits.substr(intDigits);
        }
    }
    return AnsiString(out);
}
