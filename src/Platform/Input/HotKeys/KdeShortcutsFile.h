#pragma once

#include <QByteArray>
#include <QStringList>

namespace Platform {

// KDE's kglobalshortcutsrc: groups of "action=active,default,name" entries,
// the shortcuts of a field joined by tabs, "none" for none. Only the active
// shortcuts count. Read with bounds, since it is another program's file: at
// most `longestFile` bytes, lines of at most `longestLine`, and
// `mostShortcuts` shortcuts.
class KdeShortcutsFile {
public:
    static constexpr qsizetype longestFile = 1 << 20;
    static constexpr qsizetype longestLine = 4096;
    static constexpr qsizetype mostShortcuts = 2000;

    static QStringList accelerators(const QByteArray& text);
};

} // namespace Platform
