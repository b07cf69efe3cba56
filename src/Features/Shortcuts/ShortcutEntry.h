#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QString>

#include <functional>
#include <optional>

namespace Features::Shortcuts {

// One feature's global shortcut: its row in the settings, the owner name it
// is registered under (its id), and how to read and write its setting.
struct ShortcutEntry {
    QString id;
    QString group;
    QString title;
    QString name; // as sentences name the feature
    QString pane; // the settings pane where the feature is set up
    std::function<std::optional<Core::GlobalShortcut>()> read;
    // Stores the value and has the feature register its hot key again.
    std::function<void(const std::optional<Core::GlobalShortcut>&)> write;
};

} // namespace Features::Shortcuts
