#include "platform/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

bool g_shiftJisInput = false;

std::string Iconv(const char* to, const char* from, std::string_view in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        // An undecodable byte is passed over as '?', so the rest still shows.
        if (dstLeft > 0) {
            *dst++ = '?';
            --dstLeft;
        }
        ++src;
        --srcLeft;
    }
    out.resize(out.size() - dstLeft);
    iconv_close(cd);
    return out;
}

} // namespace

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; cp = c & 0x07; }
        else return false;
        if (i + static_cast<std::size_t>(extra) >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

QString BytesToQString(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string utf8 = Iconv("UTF-8", "CP932", bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string_view ShownPrefix(std::string_view bytes, int pixels)
{
    // No character is narrower than a pixel nor longer than four bytes: what lies past that cannot
    // show, and laying out a line of megabytes would take seconds.
    const std::size_t maxBytes = static_cast<std::size_t>(std::max(0, pixels)) * 4 + 4;
    if (bytes.size() <= maxBytes)
        return bytes;
    std::string_view head = bytes.substr(0, maxBytes);
    // A UTF-8 character cut at the end is left out whole.
    std::size_t lead = head.size();
    while (lead > 0 && head.size() - lead < 4 && (static_cast<unsigned char>(head[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0 && static_cast<unsigned char>(head[lead - 1]) >= 0xC0) {
        const std::string_view whole = head.substr(0, lead - 1);
        if (IsValidUtf8(whole))
            return whole;
    }
    if (IsValidUtf8(head))
        return head;
    // Shift-JIS: a lead byte whose trail byte was cut off is left out.
    std::size_t i = 0;
    while (i < head.size())
        i += IsShiftJisLead(static_cast<unsigned char>(head[i])) ? 2 : 1;
    return head.substr(0, i > head.size() ? head.size() - 1 : head.size());
}

std::string QStringToBytes(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (g_shiftJisInput)
        return Iconv("CP932", "UTF-8", view);
    return std::string(view);
}

void SetShiftJisInput(bool on) { g_shiftJisInput = on; }

bool ShiftJisInput() { return g_shiftJisInput; }

std::size_t FindAtShiftJisCharacter(std::string_view text, std::string_view wanted, std::size_t at)
{
    // Character starts are walked only as far as the matches found, so a line is walked once at most.
    std::size_t start = 0;
    while (at != std::string_view::npos) {
        while (start < at)
            start += IsShiftJisLead(static_cast<unsigned char>(text[start])) ? 2 : 1;
        if (start == at)
            return at;
        at = text.find(wanted, at + 1);
    }
    return at;
}

std::string UpperCaseAscii(std::string_view bytes)
{
    std::string out;
    UpperCaseAscii(bytes, out);
    return out;
}

void UpperCaseAscii(std::string_view bytes, std::string& out)
{
    out.assign(bytes);
    const bool utf8 = IsValidUtf8(bytes);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (!utf8 && IsShiftJisLead(c)) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
}
