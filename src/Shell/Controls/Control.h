#pragma once

#include "Shell/Settings/SettingsPane.h"

#include <QString>

#include <functional>
#include <optional>

namespace Shell {

// One on/off switch of the controls catalogue. Its requirement and fix pane
// are read when the catalogue is built; `isOn`, `setOn` and `open` act on the
// state of the moment they are called. GUI thread only.
struct Control {
    QString id; // stable: the notch hub and the palette's rows keep it
    QString title;
    QString summary;
    QString symbol;
    // What stops the switch from working now, as a short fragment without a
    // full stop; nothing when nothing does. A switch with one can be switched
    // off from a list but not on.
    std::optional<QString> requirement = {};
    // The settings pane that fixes the requirement, when one can.
    std::optional<SettingsPane> fixPane = {};
    bool inPalette = true;
    // Shown in the Controls view only, never in the palette or elsewhere
    // (the login switch).
    bool controlsViewOnly = false;
    // Opens the feature itself; empty for most switches.
    std::function<void()> open = {};
    std::function<bool()> isOn = {};
    // Saves the setting and tells its owner; never waits for slow work.
    std::function<void(bool)> setOn = {};

    // The palette's row for the switch `id`. A row that does the same thing
    // names it among its `supersedes`, and the palette lists that row alone.
    static QString paletteRowID(const QString& id) { return QStringLiteral("control.") + id; }
};

} // namespace Shell
