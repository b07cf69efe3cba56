#pragma once

#include "Platform/Network/Fake/FakeDesktopProxy.h"
#include "Platform/Network/Fake/FakeDnsServers.h"
#include "Platform/Network/Fake/FakeNetworkInterfaces.h"
#include "Platform/Network/Fake/FakeNetworkRoutes.h"
#include "Platform/Network/Fake/FakeProxySockets.h"
#include "Platform/Network/Fake/FakeProcessNetworkReader.h"
#include "Platform/Network/Fake/FakeSocketHolders.h"
#include "Platform/Network/Fake/FakeSocketTable.h"
#include "Platform/Network/Fake/FakeVpnConnections.h"
#include "Platform/Network/Fake/FakeWifiLink.h"
#include "Platform/Network/Fake/FakeWifiNameAccess.h"
#include "Platform/Network/NetworkBackends.h"

namespace Platform::Fake {

class FakeNetworkBackends : public NetworkBackends {
public:
    FakeNetworkRoutes& routes() override { return m_routes; }
    FakeNetworkInterfaces& interfaces() override { return m_interfaces; }
    FakeDnsServers& dnsServers() override { return m_dnsServers; }
    FakeWifiLink& wifi() override { return m_wifi; }
    FakeVpnConnections& vpn() override { return m_vpn; }
    FakeWifiNameAccess& wifiNameAccess() override { return m_wifiNameAccess; }
    FakeProxySockets& proxySockets() override { return m_proxySockets; }
    FakeSocketTable& socketTable() override { return m_socketTable; }
    FakeSocketHolders& socketHolders() override { return m_socketHolders; }
    FakeProcessNetworkReader& processNetwork() override { return m_processNetwork; }
    FakeDesktopProxy& desktopProxy() override { return m_desktopProxy; }

private:
    FakeNetworkRoutes m_routes;
    FakeNetworkInterfaces m_interfaces;
    FakeDnsServers m_dnsServers;
    FakeWifiLink m_wifi;
    FakeVpnConnections m_vpn;
    FakeWifiNameAccess m_wifiNameAccess;
    FakeProxySockets m_proxySockets;
    FakeSocketTable m_socketTable;
    FakeSocketHolders m_socketHolders;
    FakeProcessNetworkReader m_processNetwork;
    FakeDesktopProxy m_desktopProxy;
};

} // namespace Platform::Fake
