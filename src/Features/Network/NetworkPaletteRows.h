#pragma once

#include "Features/Network/VPNConnection.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Network {

// The palette's network family: the speed test, then one row per VPN that
// connects or disconnects it as it stood when the rows were made.
class NetworkPaletteRows {
public:
    struct Hooks {
        std::function<void()> openSpeedTest = {};
        std::function<void(const VPNConnection&)> connect = {};
        std::function<void(const VPNConnection&)> disconnect = {};
    };

    static QList<Shell::Action> rows(const QList<VPNConnection>& connections, const Hooks& hooks);
    static Shell::Action vpnRow(const VPNConnection& connection, const Hooks& hooks);
};

} // namespace Features::Network
