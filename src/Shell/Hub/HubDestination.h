#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Shell {

// One place the person can jump to from the hub, the favourites, the radial
// menu and the palette: what a tile draws, whether it can be used now and
// how to make it usable, and what opens it. The closures run on the GUI
// thread.
struct HubDestination {
    // The place's own global shortcut, kept under a settings key.
    struct DedicatedShortcut {
        QString key;
        std::function<std::optional<Core::GlobalShortcut>()> read;
    };

    // A button that removes the reason the place cannot be used.
    struct Fix {
        QString title;
        std::function<void()> run;
    };

    QString id;
    QString title;
    std::optional<QString> group;
    QString symbol;
    QStringList keywords;
    // The palette action that does the same thing.
    std::optional<QString> existingPaletteID;
    std::optional<DedicatedShortcut> dedicated;
    // Acts on the application that was in front, so focus goes back there first.
    bool needsFrontmostApp = false;
    // Nothing while the place can be used, else one short reason for the
    // tile; asked afresh each time.
    std::function<std::optional<QString>()> requirement = [] { return std::optional<QString>(); };
    std::optional<Fix> fix;
    std::function<void()> open;
};

} // namespace Shell
