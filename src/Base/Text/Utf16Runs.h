#pragma once

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Base {

// Long stretches of UTF-16 that a rewrite keeps as they are, or maps unit by
// unit, found eight units at a time: with SSE2 where the processor has it
// (every x86-64 one), a unit at a time elsewhere. The rewrites do their exact
// work only where a stretch ends. Inline and fixed at compile time, since
// stretches in prose are short and a call's setup would cost more than them.
class Utf16Runs {
public:
    // The first unit in [from, size) that is below `Below`, from `From` on
    // (0: no such limit) or one of `Units`; `size` when none is.
    template <char16_t Below, char16_t From, char16_t... Units>
    static qsizetype nextStop(const char16_t* units, qsizetype from, qsizetype size)
    {
        qsizetype index = from;
#if defined(__SSE2__)
        for (; index + 8 <= size; index += 8) {
            const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + index));
            if (const unsigned mask = stopsIn<Below, From, Units...>(group))
                return index + qsizetype(__builtin_ctz(mask) / 2);
        }
#endif
        for (; index < size && !stopsAt<Below, From, Units...>(units[index]); ++index) {
        }
        return index;
    }

    // The same, copying the units before the stop to `to` and moving it on.
    // A group of eight is written whole, so `to` needs room for eight units
    // from where it stands until the stop is passed.
    template <char16_t Below, char16_t From, char16_t... Units>
    static qsizetype copyToStop(const char16_t* units, qsizetype from, qsizetype size, char16_t*& to)
    {
        qsizetype index = from;
#if defined(__SSE2__)
        for (; index + 8 <= size; index += 8) {
            const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + index));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), group);
            if (const unsigned mask = stopsIn<Below, From, Units...>(group)) {
                to += __builtin_ctz(mask) / 2;
                return index + qsizetype(__builtin_ctz(mask) / 2);
            }
            to += 8;
        }
#endif
        for (; index < size && !stopsAt<Below, From, Units...>(units[index]); ++index)
            *to++ = units[index];
        return index;
    }

#if defined(__SSE2__)
    // Lanes of `group` holding a unit from `first` up to `first + count`
    // (excluded): moved to start at -32768, the unsigned range is a signed
    // compare.
    static __m128i lanesInRange(__m128i group, char16_t first, char16_t count)
    {
        const __m128i bias = _mm_set1_epi16(short(0x8000));
        return _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(group, _mm_set1_epi16(short(first))), bias),
                               _mm_set1_epi16(short(0x8000 + count)));
    }
    static __m128i asciiLanes(__m128i group)
    {
        return _mm_cmpeq_epi16(_mm_subs_epu16(group, _mm_set1_epi16(0x7F)), _mm_setzero_si128());
    }
    // One bit a lane, the first lane lowest.
    static unsigned laneBits(__m128i lanes)
    {
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
    }
    // ASCII letters moved to the other case; every other unit as it is.
    static __m128i asciiLowered(__m128i group)
    {
        return _mm_add_epi16(group, _mm_and_si128(lanesInRange(group, u'A', 26), _mm_set1_epi16(32)));
    }
    static __m128i asciiUppered(__m128i group)
    {
        return _mm_sub_epi16(group, _mm_and_si128(lanesInRange(group, u'a', 26), _mm_set1_epi16(32)));
    }
#endif

private:
    template <char16_t Below, char16_t From, char16_t... Units>
    static bool stopsAt(char16_t unit)
    {
        return unit < Below || (From != 0 && unit >= From) || ((unit == Units) || ...);
    }

#if defined(__SSE2__)
    // Two mask bits for each unit of the group that stops a stretch.
    template <char16_t Below, char16_t From, char16_t... Units>
    static unsigned stopsIn(__m128i group)
    {
        const __m128i zero = _mm_setzero_si128();
        __m128i hits = zero;
        // Unsigned: a unit is below `Below` when subtracting `Below - 1` leaves nothing.
        if constexpr (Below != 0)
            hits = _mm_cmpeq_epi16(_mm_subs_epu16(group, _mm_set1_epi16(short(Below - 1))), zero);
        if constexpr (From != 0)
            hits = _mm_or_si128(hits, _mm_andnot_si128(
                                          _mm_cmpeq_epi16(_mm_subs_epu16(group, _mm_set1_epi16(short(From - 1))), zero),
                                          _mm_cmpeq_epi16(zero, zero)));
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(group, _mm_set1_epi16(short(Units))))), ...);
        return unsigned(_mm_movemask_epi8(hits));
    }
#endif
};

} // namespace Base
