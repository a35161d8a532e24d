#pragma once
// The bytes of a short text as one word, byte i in bits 8i..8i+7, without reading past the text.
#include <cstdint>
#include <cstring>
#include <string_view>

// `text` has at most 8 bytes; the word's bytes past them are zero.
inline std::uint64_t SmallBytes(std::string_view text)
{
    const std::size_t n = text.size();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    if (n >= 4) {
        // Two loads that overlap in the middle; a byte both hold is the same in each.
        std::uint32_t head, tail;
        std::memcpy(&head, p, 4);
        std::memcpy(&tail, p + n - 4, 4);
        return head | static_cast<std::uint64_t>(tail) << (8 * (n - 4));
    }
    if (n == 0)
        return 0;
    const auto at = [p](std::size_t i) { return static_cast<std::uint64_t>(p[i]) << (8 * i); };
    return at(0) | at(n / 2) | at(n - 1);
}
