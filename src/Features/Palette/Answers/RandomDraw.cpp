#include "Features/Palette/Answers/RandomDraw.h"

#include "Platform/Random/RandomSource.h"

#include <bit>
#include <utility>

namespace Features::Palette {

uint64_t RandomDraw::word()
{
    return m_source.nextWord();
}

uint64_t RandomDraw::below(uint64_t bound)
{
    // (2^64 - bound) mod bound products fall short of a full share of the
    // high words; drawing again for them leaves every result equally likely.
    const uint64_t rejectedBelow = (0 - bound) % bound;
    for (;;) {
        const unsigned __int128 product = static_cast<unsigned __int128>(word()) * bound;
        if (static_cast<uint64_t>(product) >= rejectedBelow)
            return static_cast<uint64_t>(product >> 64);
    }
}

int64_t RandomDraw::between(int64_t low, int64_t high)
{
    // Unsigned arithmetic: the span of INT64_MIN ... INT64_MAX wraps to 0
    // rather than overflowing.
    const uint64_t span = std::bit_cast<uint64_t>(high) - std::bit_cast<uint64_t>(low) + 1;
    if (span == 0)
        return std::bit_cast<int64_t>(word());
    return std::bit_cast<int64_t>(std::bit_cast<uint64_t>(low) + below(span));
}

QByteArray RandomDraw::bytes(int count)
{
    QByteArray drawn(qMax(count, 0), Qt::Uninitialized);
    for (char& byte : drawn)
        byte = char(word() & 0xff);
    return drawn;
}

QChar RandomDraw::character(const QString& alphabet)
{
    return alphabet[qsizetype(below(uint64_t(alphabet.size())))];
}

void RandomDraw::shuffle(QString& text)
{
    for (qsizetype i = text.size() - 1; i > 0; --i)
        std::swap(text[i], text[qsizetype(below(uint64_t(i) + 1))]);
}

} // namespace Features::Palette
