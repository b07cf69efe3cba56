#pragma once

namespace Platform {

class DesktopProxy;
class DnsServers;
class NetworkInterfaces;
class NetworkRoutes;
class ProcessNetworkReader;
class ProxySockets;
class SocketHolders;
class SocketTable;
class VpnConnections;
class WifiLink;
class WifiNameAccess;

// The machine's network: routes, interfaces, name servers, the Wi-Fi link,
// the VPN configurations, the local proxy's sockets, the TCP socket table, the sockets' holders and
// the desktop's proxy settings.
class NetworkBackends {
public:
    virtual ~NetworkBackends() = default;

    virtual NetworkRoutes& routes() = 0;
    virtual NetworkInterfaces& interfaces() = 0;
    virtual DnsServers& dnsServers() = 0;
    virtual WifiLink& wifi() = 0;
    virtual VpnConnections& vpn() = 0;
    virtual WifiNameAccess& wifiNameAccess() = 0;
    virtual ProxySockets& proxySockets() = 0;
    virtual SocketTable& socketTable() = 0;
    virtual SocketHolders& socketHolders() = 0;
    virtual ProcessNetworkReader& processNetwork() = 0;
    virtual DesktopProxy& desktopProxy() = 0;
};

} // namespace Platform
