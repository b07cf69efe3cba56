#pragma once

#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QStringList>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Shell {
class Contributions;
}

namespace UI {
class SettingsGroup;
}

namespace Features::Palette {

// The Command Palette pane's "Shortcuts" section: the palette's shortcut and
// the act-on-selection shortcut, each with its orange warning while it is
// set and another program holds it. Clearing the palette's shortcut keeps
// an empty value, so no built-in one comes back after a restart.
class PaletteShortcutsSection {
public:
    struct Parts {
        Core::Defaults& defaults;
        const Shell::Contributions& contributions;
        const Core::ShortcutRegistry& registry;
        UI::ShortcutRecorderMaker recorder;
    };

    static UI::SettingsGroup* make(const Parts& parts);
    static QStringList labels();

    static const QString paletteTaken;
    static const QString selectionTaken;
};

} // namespace Features::Palette
