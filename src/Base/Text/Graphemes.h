#pragma once

#include <QString>

namespace Base {

// Characters as a reader counts them: a letter with its accents, an emoji
// with its modifiers, is one.
class Graphemes {
public:
    static qsizetype count(const QString& text);
    // The first `count` of them; the whole text when it holds fewer.
    static QString first(const QString& text, int count);
};

} // namespace Base
