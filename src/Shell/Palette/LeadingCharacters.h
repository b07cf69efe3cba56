#pragma once

#include <QString>

namespace Shell {

// The start of a text cut after a number of user-perceived characters, for
// row titles and the long search entries of history and snippet rows. Only
// the start of a long text is examined.
class LeadingCharacters {
public:
    static QString of(const QString& text, qsizetype characters);
};

} // namespace Shell
