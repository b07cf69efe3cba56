#pragma once

#include "Core/Settings/Setting.h"
#include "Features/Windows/WindowLayout.h"

#include <QList>
#include <QStringList>

namespace Features::Windows {

// The window management keys, declared once.
class WindowsSettings {
public:
    // At most `layoutLimit` saved layouts; a stored list that does not
    // decode reads as none and is kept aside before a save replaces it.
    static const Core::Setting<QList<WindowLayout>> layouts;
    static constexpr qsizetype layoutLimit = 12;

    // Global shortcuts: one, or a map from a position's raw value (or
    // "previous" and "next") to one; none has a default.
    static inline const QString maximiseShortcutKey = QStringLiteral("windows.maximiseShortcut");
    static inline const QString restoreShortcutKey = QStringLiteral("windows.restoreShortcut");
    static inline const QString positionShortcutsKey = QStringLiteral("windows.positionShortcuts");
    static inline const QString displayShortcutsKey = QStringLiteral("windows.displayShortcuts");

    // Quitting apps when their last window closes: on, "only" or
    // "allExcept", and the listed desktop-file ids in the order added.
    static const Core::Setting<bool> quitOnCloseEnabled;
    static const Core::Setting<QString> quitOnCloseMode;
    static const Core::Setting<QStringList> quitOnCloseApps;

    static QList<Core::SettingDeclaration> declarations();
};

} // namespace Features::Windows
