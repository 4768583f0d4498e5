// Fast work along one screen row: the searches of the seed fills (the first
// or last byte in an inclusive column range that equals, or differs from, a
// colour) and a byte fill for short runs.
// Sixteen bytes are compared at a time with SSE2 where the compiler offers
// it, then eight at a time with an exact per-byte zero test, then single
// bytes, so a run of 320 pixels costs about 20 steps instead of 320.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace luminar::rowscan {

inline constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
inline constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
inline constexpr bool kWords = std::endian::native == std::endian::little;

inline std::uint64_t load(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
// High bit set in exactly the bytes of v that are zero.
inline std::uint64_t zerobytes(std::uint64_t v) {
    return ~(((v & kLow7) + kLow7) | v | kLow7);
}
inline std::uint64_t broadcast(std::uint8_t c) {
    return 0x0101010101010101ULL * c;
}
// High bit set in the bytes of w that equal c (want = true) or differ (false).
inline std::uint64_t matches(std::uint64_t w, std::uint64_t bc, bool want) {
    const std::uint64_t eq = zerobytes(w ^ bc);
    return want ? eq : eq ^ kHigh;
}

// First k in lo..hi with (row[k] == c) == want; hi + 1 when there is none.
inline int findfirst(const std::uint8_t* row, int lo, int hi, std::uint8_t c, bool want) {
    int k = lo;
#if defined(__SSE2__)
    {
        const __m128i vc = _mm_set1_epi8(static_cast<char>(c));
        const unsigned flip = want ? 0u : 0xFFFFu;
        for (; k + 15 <= hi; k += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
            const unsigned m =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vc))) ^ flip;
            if (m) return k + std::countr_zero(m);
        }
    }
#endif
    if constexpr (kWords) {
        const std::uint64_t bc = broadcast(c);
        for (; k + 7 <= hi; k += 8)
            if (const std::uint64_t m = matches(load(row + k), bc, want))
                return k + std::countr_zero(m) / 8;
    }
    for (; k <= hi; ++k)
        if ((row[k] == c) == want) return k;
    return hi + 1;
}

// Last k in lo..hi with (row[k] == c) == want; lo - 1 when there is none.
inline int findlast(const std::uint8_t* row, int lo, int hi, std::uint8_t c, bool want) {
    int k = hi;
#if defined(__SSE2__)
    {
        const __m128i vc = _mm_set1_epi8(static_cast<char>(c));
        const unsigned flip = want ? 0u : 0xFFFFu;
        for (; k - 15 >= lo; k -= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k - 15));
            const unsigned m =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vc))) ^ flip;
            if (m) return k - 15 + (31 - std::countl_zero(m));
        }
    }
#endif
    if constexpr (kWords) {
        const std::uint64_t bc = broadcast(c);
        for (; k - 7 >= lo; k -= 8)
            if (const std::uint64_t m = matches(load(row + k - 7), bc, want))
                return k - 7 + (63 - std::countl_zero(m)) / 8;
    }
    for (; k >= lo; --k)
        if ((row[k] == c) == want) return k;
    return lo - 1;
}

// Sets n bytes from p to c with the C library's memset, which picks the
// widest stores the processor has. The length is passed through an empty
// asm statement so that the compiler, which may know that n is small,
// calls memset rather than expanding a string instruction whose start-up
// costs more than a short run.
inline void fill(std::uint8_t* p, std::uint8_t c, std::size_t n) {
#if defined(__GNUC__)
    asm("" : "+r"(n));
#endif
    std::memset(p, c, n);
}

} // namespace luminar::rowscan
