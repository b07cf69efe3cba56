#include "Base/Text/CanonicalText.h"

#include <algorithm>

namespace Base {

namespace {

bool isAsciiAt(const QString& text, qsizetype index)
{
    return index >= text.size() || text[index].unicode() < 0x80;
}

// Where the texts first differ. An ASCII character never composes with the
// one before it, so when both texts hold ASCII there and just after, their
// normal forms differ at that point too.
bool plainlyDifferent(const QString& first, const QString& second)
{
    const qsizetype shorter = std::min(first.size(), second.size());
    qsizetype index = 0;
    while (index < shorter && first[index] == second[index])
        ++index;
    return isAsciiAt(first, index) && isAsciiAt(second, index) && isAsciiAt(first, index + 1)
        && isAsciiAt(second, index + 1);
}

} // namespace

bool CanonicalText::equal(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    if (plainlyDifferent(first, second))
        return false;
    // Canonical equivalence only differs from plain equality beyond ASCII.
    const auto beyondAscii = [](const QString& text) {
        for (const QChar character : text) {
            if (character.unicode() >= 0x80)
                return true;
        }
        return false;
    };
    if (!beyondAscii(first) && !beyondAscii(second))
        return false;
    return first.normalized(QString::NormalizationForm_C) == second.normalized(QString::NormalizationForm_C);
}

} // namespace Base
