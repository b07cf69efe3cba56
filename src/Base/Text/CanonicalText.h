#pragma once

#include <QString>

namespace Base {

// Texts compared as a reader sees them: canonically equivalent spellings (a
// letter with a combining accent and the same letter precomposed) are equal.
struct CanonicalText {
    static bool equal(const QString& first, const QString& second);
};

} // namespace Base
