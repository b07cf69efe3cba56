#include "Base/Text/SubstringScan.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Base {

SubstringScan::SubstringScan(QByteArray needle)
    : m_needle(std::move(needle))
{
}

const char* SubstringScan::find(const char* from, const char* to) const
{
    const auto length = size_t(m_needle.size());
    if (length == 0)
        return from;
    if (to - from < qsizetype(length))
        return nullptr;
    const char* wanted = m_needle.constData();
    if (length == 1)
        return static_cast<const char*>(std::memchr(from, wanted[0], size_t(to - from)));
    // Places a match can begin at: those before `end`.
    const char* const end = to - length + 1;
    const char* at = from;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(wanted[0]);
    const __m128i last = _mm_set1_epi8(wanted[length - 1]);
    // Both loads stay inside [from, to) while `at` has 16 places left.
    for (; end - at >= 16; at += 16) {
        const __m128i starts = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), first);
        const __m128i ends =
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length - 1)), last);
        for (auto both = unsigned(_mm_movemask_epi8(_mm_and_si128(starts, ends))); both; both &= both - 1) {
            const char* place = at + std::countr_zero(both);
            if (std::memcmp(place + 1, wanted + 1, length - 2) == 0)
                return place;
        }
    }
#endif
    for (; at < end; ++at) {
        if (at[0] == wanted[0] && at[length - 1] == wanted[length - 1]
            && std::memcmp(at + 1, wanted + 1, length - 2) == 0)
            return at;
    }
    return nullptr;
}

} // namespace Base
