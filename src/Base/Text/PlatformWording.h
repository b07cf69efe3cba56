#pragma once

#include <QList>
#include <QString>

namespace Base {

// The one table of words that name a macOS place and what this build says in
// their place, so that no text tells a Linux user about a Mac, Finder or the
// Dock. Texts route their fixed words through `text`; everything else in them
// stays as written.
class PlatformWording {
public:
    struct Replacement {
        QString macOS; // matched as whole words; a small first letter also as a capital
        QString linux;
    };

    // In the order they are tried: longer phrases before the words inside them.
    static const QList<Replacement>& table();

    // `text` with every place of the table replaced; a replacement for a
    // capitalised word that starts a sentence starts with a capital.
    static QString text(const QString& text);

    // Settings addresses of the other platform ("x-apple.…") have no
    // counterpart here: empty for those, the address unchanged otherwise.
    static QString address(const QString& address);
};

} // namespace Base
