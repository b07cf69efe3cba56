#pragma once

#include "Shell/Hub/HubDestination.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Hub {

// The hub in the palette: the hub itself, one row per place the palette
// reaches no other way (no row of its own, no shortcut of its own), then
// the panel and the main window, which otherwise take a click on the status
// icon. Made afresh at every opening, so a permission granted meanwhile
// shows at once. Other features bring their own rows of what otherwise takes
// a shortcut to the same slot.
class HubPaletteRows {
public:
    // What the fixed rows run; a row whose hook is empty does nothing.
    struct Hooks {
        std::function<void()> showHub = {};
        // The panel on its home page, under the status icon.
        std::function<void()> showPanelHome = {};
        // The main window on the page it showed last.
        std::function<void()> showMainWindow = {};
    };

    static QList<Shell::Action> rows(const QList<Shell::HubDestination>& destinations, const Hooks& hooks);
    // Nothing for a place with its own palette row or its own shortcut.
    static std::optional<Shell::Action> destinationRow(const Shell::HubDestination& destination);
};

} // namespace Features::Hub
