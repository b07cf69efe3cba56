#pragma once

#include <QString>
#include <QStringList>

namespace Features::WindowSwitcher {

// The switcher's shown texts that more than one place uses.
class SwitcherTexts {
public:
    static QString noWindowManager();
    static QString noCompositor();
    static QString shortcutTaken();
    static QString noTrigger();
    static QString switcherNote();
    static QString previewsNote();
    // A task bar that hides itself or publishes no button places.
    static QString noTaskBarPlaces();
    static QStringList settingsLabels();
};

} // namespace Features::WindowSwitcher
