/*
 * Converts between the grid's byte texts and Qt strings: a byte text that is valid UTF-8 is read
 * as UTF-8, any other as CP932 through iconv. CellText and AppendTypedBytes are inverse paths that
 * also record, for each UTF-16 unit, the byte offset where its character starts; undecodable
 * bytes, CR and LF travel as code points kByteEscape plus the byte, so they come back unchanged.
 * The switch set by SetShiftJisInput decides whether typed text becomes CP932 or UTF-8.
 * ShownPrefix, FindAtShiftJisCharacter and UpperCaseAscii work on bytes but keep to character
 * boundaries.
 */
#include "platform/TextCodec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

// Read on each AppendTypedBytes call; false means typed text becomes UTF-8.
bool g_shiftJisInput = false;

// The code points that stand for single bytes in the grid's text.
constexpr char16_t kByteEscape = 0xDC00;

class Converter {
public:
    // iconv_open gives (iconv_t)-1 on failure; Opened checks for it, and Whole and Lossy then
    // decline.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Opened())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // All of `in` into `out`, which has `room` bytes; false when `in` is no whole sequence of characters
    // that the target encoding has.
    bool Whole(std::string_view in, char* out, std::size_t room, std::size_t& written)
    {
        if (!Opened())
            return false;
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out;
        std::size_t dstLeft = room;
        const bool converted = iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
        // Resets the conversion state so the next call starts fresh.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        written = room - dstLeft;
        // A partial conversion, such as a lead byte without its trail, fails even though some
        // bytes were written.
        return converted && srcLeft == 0;
    }

    // As much as converts; an undecodable byte is passed over as '?', so the rest still shows.
    std::string Lossy(std::string_view in)
    {
        if (!Opened())
            return std::string(in);
        std::string out;
        // Room for four output bytes per input byte, plus eight.
        out.resize(in.size() * 4 + 8);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        while (srcLeft > 0) {
            if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1))
                break;
            // Output is full: what was converted so far is kept.
            if (errno == E2BIG)
                break;
            if (dstLeft > 0) {
                *dst++ = '?';
                --dstLeft;
            }
            // On any other error the byte at src is skipped with one '?' and conversion resumes; a
            // lone lead byte at the end becomes '?'.
            ++src;
            --srcLeft;
        }
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

void AppendCodePoint(QString& text, char32_t cp)
{
    if (cp >= 0x10000) {
        text += QChar(QChar::highSurrogate(cp));
        text += QChar(QChar::lowSurrogate(cp));
    } else {
        text += QChar(static_cast<char16_t>(cp));
    }
}

// One character of valid UTF-8 at the start of `s`: its code point and its length.
char32_t Utf8At(std::string_view s, std::size_t& length)
{
    const auto c = static_cast<unsigned char>(s[0]);
    // The input must already be valid UTF-8, since nothing is checked here.
    length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9, cp = 0x03 << 6 | 0x29 = 0xE9.
    char32_t cp = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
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
        // Bytes 0x80..0xBF as a lead, and 0xF8 and up, fall to the final else.
        if ((c & 0xE0) == 0xC0) { extra = 1; min = 0x80; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; min = 0x800; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; min = 0x10000; cp = c & 0x07; }
        else return false;
        // The last continuation byte at i + extra must lie inside the text; a lone C3 at the end
        // fails here.
        if (i + static_cast<std::size_t>(extra) >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Rejects overlong forms (C0 80 gives 0, below 0x80), values past 0x10FFFF and surrogate
        // code points.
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
    // Undecodable bytes become '?' rather than failing the whole text.
    const std::string utf8 = Converter("UTF-8", "CP932").Lossy(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString CellText(std::string_view bytes, std::vector<std::size_t>* starts)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // The encoding is chosen once for the whole text, so one invalid UTF-8 sequence makes every
    // non-ASCII byte read as CP932.
    const bool utf8 = IsValidUtf8(bytes);
    std::optional<Converter> decoder;
    if (!utf8)
        decoder.emplace("UTF-16LE", "CP932");
    for (std::size_t i = 0; i < bytes.size();) {
        const qsizetype before = text.size();
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        if (c == '\r' || c == '\n') {
            // CR and LF become escape code points, so they come back as the same byte.
            text += QChar(static_cast<char16_t>(kByteEscape + c));
        } else if (c < 0x80) {
            text += QChar(static_cast<char16_t>(c));
        } else if (utf8) {
            AppendCodePoint(text, Utf8At(bytes.substr(i), length));
        } else {
            // A lead byte takes the next byte as its trail; a lead at the very end is tried alone
            // and then fails.
            length = IsShiftJisLead(c) && i + 1 < bytes.size() ? 2 : 1;
            char units[8];
            std::size_t written = 0;
            if (decoder->Whole(bytes.substr(i, length), units, sizeof units, written)) {
                // The converter writes UTF-16LE, two bytes per unit, low byte first.
                for (std::size_t k = 0; k + 1 < written; k += 2)
                    text += QChar(static_cast<char16_t>(static_cast<unsigned char>(units[k]) |
                                                        static_cast<unsigned char>(units[k + 1]) << 8));
            } else {
                // A trail byte that does not fit its lead is read again as the next character's first.
                length = 1;
                text += QChar(static_cast<char16_t>(kByteEscape + c));
            }
        }
        // One entry per UTF-16 unit added, each the byte offset of its character: a two-byte
        // character at byte 3 adds one entry 3, a four-byte UTF-8 character adds two.
        if (starts)
            starts->insert(starts->end(), static_cast<std::size_t>(text.size() - before), i);
        i += length;
    }
    return text;
}

std::string_view ShownPrefix(std::string_view bytes, int pixels)
{
    // No character is narrower than a pixel nor longer than four bytes: what lies past that cannot
    // show, and laying out a line of megabytes would take seconds.
    const std::size_t maxBytes = static_cast<std::size_t>(std::max(0, pixels)) * 4 + 4;
    // For 100 pixels the limit is 404 bytes; a negative width gives 4.
    if (bytes.size() <= maxBytes)
        return bytes;
    std::string_view head = bytes.substr(0, maxBytes);
    // A UTF-8 character cut at the end is left out whole.
    std::size_t lead = head.size();
    // Steps back over at most three continuation bytes at the end.
    while (lead > 0 && head.size() - lead < 4 && (static_cast<unsigned char>(head[lead - 1]) & 0xC0) == 0x80)
        --lead;
    // If the byte before them starts a multi-byte character, it is dropped with them, provided
    // what remains is valid UTF-8.
    if (lead > 0 && static_cast<unsigned char>(head[lead - 1]) >= 0xC0) {
        const std::string_view whole = head.substr(0, lead - 1);
        if (IsValidUtf8(whole))
            return whole;
    }
    if (IsValidUtf8(head))
        return head;
    // Shift-JIS: a lead byte whose trail byte was cut off is left out.
    std::size_t i = 0;
    // Each lead counts two bytes; ending one past the head means its last byte is a lead cut from
    // its trail.
    while (i < head.size())
        i += IsShiftJisLead(static_cast<unsigned char>(head[i])) ? 2 : 1;
    return head.substr(0, i > head.size() ? head.size() - 1 : head.size());
}

std::string QStringToBytes(const QString& text)
{
    std::string out;
    AppendTypedBytes(text, out, nullptr);
    return out;
}

void AppendTypedBytes(QStringView text, std::string& out, std::vector<std::size_t>* starts)
{
    std::optional<Converter> encoder;
    // A converter is made per call, only while the Shift-JIS switch is on.
    if (g_shiftJisInput)
        encoder.emplace("CP932", "UTF-16LE");
    for (qsizetype i = 0; i < text.size();) {
        const std::size_t at = out.size();
        const char16_t u = text[i].unicode();
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (!pair && u >= kByteEscape && u <= kByteEscape + 0xFF) {
            out += static_cast<char>(u - kByteEscape);
        } else if (!pair && QChar::isSurrogate(u)) {
            // A lone surrogate cannot be encoded, so it becomes '?'.
            out += '?';
        } else if (!encoder) {
            AppendUtf8(out, pair ? QChar::surrogateToUcs4(u, text[i + 1].unicode()) : u);
        } else {
            char in[4];
            // One or two units are packed little-endian to match the UTF-16LE source encoding.
            for (qsizetype k = 0; k < units; ++k) {
                const char16_t unit = text[i + k].unicode();
                in[2 * k] = static_cast<char>(unit & 0xFF);
                in[2 * k + 1] = static_cast<char>(unit >> 8);
            }
            char sjis[8];
            std::size_t written = 0;
            // A character that CP932 lacks becomes '?'.
            if (encoder->Whole(std::string_view(in, static_cast<std::size_t>(2 * units)), sjis, sizeof sjis, written))
                out.append(sjis, written);
            else
                out += '?';
        }
        if (starts)
            starts->insert(starts->end(), static_cast<std::size_t>(units), at);
        i += units;
    }
}

void SetShiftJisInput(bool on) { g_shiftJisInput = on; }

bool ShiftJisInput() { return g_shiftJisInput; }

std::size_t FindAtShiftJisCharacter(std::string_view text, std::string_view wanted, std::size_t at)
{
    // Character starts are walked only as far as the matches found, so a line is walked once at most.
    std::size_t start = 0;
    while (at != std::string_view::npos) {
        // start only moves forward, since each later match lies further on.
        while (start < at)
            start += IsShiftJisLead(static_cast<unsigned char>(text[start])) ? 2 : 1;
        if (start == at)
            return at;
        // A match on a trail byte is passed over and the search resumes one byte later; with no
        // match on a character start, npos comes back.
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
        // Shift-JIS trail bytes can fall in the ASCII letter range, so the byte after a lead is
        // left alone; UTF-8 needs no skip, as its non-ASCII bytes are all 0x80 or above.
        if (!utf8 && IsShiftJisLead(c)) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 'a' + 'A');
    }
}
