#include "editor/LineTally.h"

#include <cstdint>

#include "editor/ByteMasks.h"

namespace {

// The bits of the bytes of a 64-byte group from `at` that lie within `size`.
std::uint64_t ValidBits(std::size_t size, std::size_t at)
{
    return size - at >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (size - at)) - 1;
}

} // namespace

LineTally TallyLines(std::string_view lines)
{
    long long lineFeeds = 0, crlfs = 0;
    // Every line starts after a line feed, so no CR stands just before the first byte.
    std::uint64_t crBefore = 0;
    for (std::size_t at = 0; at < lines.size(); at += 64) {
        const char* const p = lines.data() + at;
        const std::uint64_t lf = EqualMask(p, '\n') & ValidBits(lines.size(), at);
        const std::uint64_t cr = EqualMask(p, '\r');
        lineFeeds += __builtin_popcountll(lf);
        crlfs += __builtin_popcountll(lf & ((cr << 1) | crBefore));
        crBefore = cr >> 63;
    }
    // A line counts its bytes with its line feed, and one more unless a CR stood before the line feed.
    return {lineFeeds, static_cast<long long>(lines.size()) + lineFeeds - crlfs};
}

std::size_t NextZeroLine(std::string_view lines, std::size_t from)
{
    // A "0" line holds a '0' with a blank or a line end on either side; other bytes may surround one too,
    // which only costs a look at a line that did not need it.
    std::size_t lineStart = from;
    std::uint64_t blankBefore = 1;
    for (std::size_t at = from; at < lines.size(); at += 64) {
        const char* const p = lines.data() + at;
        const std::uint64_t valid = ValidBits(lines.size(), at);
        const std::uint64_t lf = EqualMask(p, '\n') & valid;
        const std::uint64_t blank = BlankMask(p);
        const std::uint64_t blankAfter = (blank >> 1) | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[64]) <= ' ') << 63);
        const std::uint64_t zeros = EqualMask(p, '0') & valid & ((blank << 1) | blankBefore) & blankAfter;
        if (zeros != 0) {
            const std::uint64_t lineFeedsBefore = lf & ((zeros & (~zeros + 1)) - 1);
            return lineFeedsBefore != 0 ? at + 64 - static_cast<std::size_t>(__builtin_clzll(lineFeedsBefore)) : lineStart;
        }
        if (lf != 0)
            lineStart = at + 64 - static_cast<std::size_t>(__builtin_clzll(lf));
        blankBefore = blank >> 63;
    }
    return lines.size();
}
