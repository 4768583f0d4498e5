// Fast work along one screen row: the searches of the seed fills (the first
// or last byte in an inclusive column range that equals, or differs from, a
// colour) and byte fills for runs on one row or two.
// Sixteen bytes are compared at a time with SSE2 where the compiler offers
// it, then eight at a time with an exact per-byte zero test, then single
// bytes, so a run of 320 pixels costs about 20 steps instead of 320.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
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

// Sets n bytes to c from p and from q (one span on two rows). Runs up to
// 64 bytes are stored 16 bytes at a time to both rows with SSE2 where the
// compiler offers it (the last store of a row overlapping the one before),
// so that two short rows cost one loop rather than two library calls.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx2"))) inline void fill2_avx2(std::uint8_t* p, std::uint8_t* q,
                                                       std::uint8_t c, std::size_t n) {
    // p and q lie a whole number of 64-byte steps apart or not: the inner
    // stores are aligned for p, and for q when it shares p's alignment.
    const __m256i v = _mm256_set1_epi8(static_cast<char>(c));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), v);
    for (std::size_t i = 32 - (reinterpret_cast<std::uintptr_t>(p) & 31); i + 32 < n; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + i), v);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 32), v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + n - 32), v);
}
inline bool has_avx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
inline void fill2(std::uint8_t* p, std::uint8_t* q, std::uint8_t c, std::size_t n) {
    if (n > 64) { // long runs: the library's widest stores win
#if defined(__GNUC__) && defined(__x86_64__)
        if (has_avx2()) {
            fill2_avx2(p, q, c, n);
            return;
        }
#endif
        fill(p, c, n);
        fill(q, c, n);
        return;
    }
#if defined(__SSE2__)
    if (n >= 16) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(c));
        for (std::size_t i = 0; i + 16 < n; i += 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(q + i), v);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 16), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + n - 16), v);
        return;
    }
#endif
    if (n >= 8) {
        const std::uint64_t w = broadcast(c);
        std::memcpy(p, &w, 8);
        std::memcpy(q, &w, 8);
        std::memcpy(p + n - 8, &w, 8);
        std::memcpy(q + n - 8, &w, 8);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        p[i] = q[i] = c;
}

} // namespace luminar::rowscan
