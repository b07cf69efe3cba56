#pragma once

#include "Features/Network/VPNConnection.h"

#include <QString>

namespace Features::Network {

// How one VPN connection's row reads: its status line, the colour of its dot,
// whether it spins, and its switch. The status, not the switch's position,
// decides what flipping the switch asks for.
struct VPNRowPresentation {
    enum class Dot { secondary, orange, green, red };

    QString statusText;
    Dot dot = Dot::secondary;
    bool showsSpinner = false;
    bool switchIsOn = false;
    bool switchIsEnabled = false;

    bool operator==(const VPNRowPresentation&) const = default;

    static VPNRowPresentation of(const VPNConnection& connection);
    // True when flipping the switch disconnects, false when it connects.
    static bool flipDisconnects(const VPNConnection& connection);
};

} // namespace Features::Network
