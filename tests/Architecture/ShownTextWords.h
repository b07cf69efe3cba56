#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Architecture {

// The other platform's words in the string literals of a source text, so
// that no shown text names a place Linux has its own word for. Texts are
// written as the screen shows them, so a literal is what a person reads.
class ShownTextWords {
public:
    struct Literal {
        QString text; // escapes of characters (\u2318, \n, \") read
        int line = 0;
    };

    // Every string literal outside comments, raw strings included.
    static QList<Literal> literalsIn(const QString& source);

    // The listed words a text holds, in the list's order.
    static QStringList wordsIn(const QString& text);
};

} // namespace Architecture
