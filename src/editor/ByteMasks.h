#pragma once
// Bit masks over 64 bytes at a time: bit i stands for byte p[i]. The caller guarantees 64 readable bytes.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The bytes equal to c.
inline std::uint64_t EqualMask(const char* p, char c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
                << (16 * i);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= static_cast<std::uint64_t>(p[i] == c) << i;
    return mask;
#endif
}

// The bytes of value 32 or less, those that trimming drops.
inline std::uint64_t BlankMask(const char* p)
{
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const __m128i atMost = _mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes);
        mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(atMost))) << (16 * i);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]) <= ' ') << i;
    return mask;
#endif
}

// The set bits of a mask; without the processor's own count the compiler would call a library routine.
inline int CountBits(std::uint64_t mask)
{
#if defined(__POPCNT__)
    return __builtin_popcountll(mask);
#else
    mask -= (mask >> 1) & 0x5555555555555555ULL;
    mask = (mask & 0x3333333333333333ULL) + ((mask >> 2) & 0x3333333333333333ULL);
    mask = (mask + (mask >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((mask * 0x0101010101010101ULL) >> 56);
#endif
}
