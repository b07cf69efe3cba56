#pragma once

#include "Features/Network/VPNConnection.h"
#include "Shell/Palette/Action.h"
#include "Shell/Palette/RefreshedRows.h"

#include <QList>

#include <functional>
#include <memory>

namespace Features::Network {

class VPNService;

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

    // The family at every opening: the VPNs the service holds, with a read
    // started (never a blocking one); VPNs it brings come as late rows.
    static std::unique_ptr<Shell::RefreshedRows> source(VPNService& vpn, std::function<void()> openSpeedTest);
};

} // namespace Features::Network
