#pragma once

#include "Shell/StatusMenu/StatusMenuEntry.h"
#include "Shell/StatusMenu/StatusMenuState.h"

#include <QList>

namespace Shell {

// Builds the status menu's lines from the services' state, in the menu's
// fixed order, each section only when it has something to show.
class StatusMenuModel {
public:
    static QList<StatusMenuEntry> build(const StatusMenuState& state);

    // "Poor", "Fair", "Good" or "Excellent", two spaces, the value and " dBm".
    static QString signal(int rssi);
    // A global shortcut as the key shown beside a menu item.
    static QString keyEquivalent(const Core::GlobalShortcut& shortcut);
    static QString vpnStatusText(StatusMenuState::VpnStatus status);

};

} // namespace Shell
