#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QMap>
#include <QStringList>

namespace Core {
class Defaults;
}

namespace Features::Input {

// What the mouse settings read now; applying compares it with what was
// applied last.
struct MouseConfiguration {
    bool invert = false;
    bool linear = false;
    int lines = 3;
    bool smooth = false;
    bool accelerationOff = false;
    bool sideButtons = false;
    QStringList excluded;
    bool middleClick = false;
    bool shortcutsOn = false;
    QMap<QString, Core::GlobalShortcut> shortcuts;
    bool clickFilter = false;
    int clickFilterMilliseconds = 60;

    static MouseConfiguration read(const Core::Defaults& defaults);

    bool operator==(const MouseConfiguration&) const = default;
};

} // namespace Features::Input
