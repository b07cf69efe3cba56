#include "Base/Text/CanonicalText.h"

namespace Base {

bool CanonicalText::equal(const QString& first, const QString& second)
{
    if (first == second)
        return true;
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
