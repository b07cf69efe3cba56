#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Architecture {

// The other platform's words in the string literals of a source text, so
// that no shown text names a place Linux has its own word for. A literal
// inside a call that passes its text through `PlatformWording::text` is read
// as that call shows it.
class ShownTextWords {
public:
    struct Literal {
        QString text; // escapes of characters (\u2318, \n, \") read
        int line = 0;
        bool throughWording = false;
    };

    // Every string literal outside comments, raw strings included;
    // `wordingCalls` names the calls whose text goes through the wording.
    static QList<Literal> literalsIn(const QString& source,
                                     const QStringList& wordingCalls = {QStringLiteral("PlatformWording::text")});

    // The listed words a text holds, in the list's order.
    static QStringList wordsIn(const QString& text);
};

} // namespace Architecture
