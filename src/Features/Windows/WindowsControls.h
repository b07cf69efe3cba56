#pragma once

#include "Shell/Controls/Control.h"

#include <QList>

#include <functional>

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Shell {
class Contributions;
}

namespace Features::Windows {

// The Windows group's switches: filling the screen (on while its shortcut
// is stored; off removes it) and quit on close.
class WindowsControls {
public:
    struct Facts {
        Core::Defaults& defaults;
        const Shell::Contributions& contributions;
        const Core::ShortcutRegistry& registry;
        bool windowManagerRuns = true;
        // Starts or stops quit on close as its saved switch stands.
        std::function<void()> reconcileQuitOnClose;
    };

    static QList<Shell::Control> make(const Facts& facts);
};

} // namespace Features::Windows
