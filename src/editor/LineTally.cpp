#include "editor/LineTally.h"

#include <cstdint>

#include "editor/ByteMasks.h"

namespace {

// Counts from the line at `at` to the end of `lines`, or when toZeroLine up to the first line that holds a
// '0' with a blank or a line end on either side, as every "0" line does (a line with more around that '0'
// only costs a look that it did not need).
template <bool toZeroLine>
LineTally Tally(std::string_view lines, std::size_t& at)
{
    const std::size_t from = at;
    long long lineFeeds = 0, crlfs = 0;
    // Every line starts after a line feed, so no CR stands just before the first byte.
    std::uint64_t crBefore = 0, blankBefore = 1;
    std::size_t lineStart = from;
    for (std::size_t group = from; group < lines.size(); group += 64) {
        const char* const p = lines.data() + group;
        const std::size_t left = lines.size() - group;
        const std::uint64_t valid = left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
        std::uint64_t lf = EqualMask(p, '\n') & valid;
        const std::uint64_t cr = EqualMask(p, '\r');
        if constexpr (toZeroLine) {
            const std::uint64_t blank = BlankMask(p);
            const std::uint64_t blankAfter =
                (blank >> 1) | (static_cast<std::uint64_t>(static_cast<unsigned char>(p[64]) <= ' ') << 63);
            const std::uint64_t zeros = EqualMask(p, '0') & valid & ((blank << 1) | blankBefore) & blankAfter;
            if (zeros != 0) {
                lf &= (zeros & (~zeros + 1)) - 1;
                at = lf != 0 ? group + 64 - static_cast<std::size_t>(__builtin_clzll(lf)) : lineStart;
                lineFeeds += CountBits(lf);
                crlfs += CountBits(lf & ((cr << 1) | crBefore));
                return {lineFeeds, static_cast<long long>(at - from) + lineFeeds - crlfs};
            }
            if (lf != 0)
                lineStart = group + 64 - static_cast<std::size_t>(__builtin_clzll(lf));
            blankBefore = blank >> 63;
        }
        lineFeeds += CountBits(lf);
        crlfs += CountBits(lf & ((cr << 1) | crBefore));
        crBefore = cr >> 63;
    }
    at = lines.size();
    // A line counts its bytes with its line feed, and one more unless a CR stood before the line feed.
    return {lineFeeds, static_cast<long long>(at - from) + lineFeeds - crlfs};
}

} // namespace

LineTally TallyLines(std::string_view lines)
{
    std::size_t at = 0;
    return Tally<false>(lines, at);
}

LineTally TallyToZeroLine(std::string_view lines, std::size_t& at) { return Tally<true>(lines, at); }
