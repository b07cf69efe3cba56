#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Network/NetworkBackends.h"

namespace Platform {
class DesktopProxy;
class SystemBackends;
class CachedDnsServers;
class CachedNetworkInterfaces;
class CachedNetworkRoutes;
} // namespace Platform

namespace Platform::Linux {

class NetworkManagerVpnConnections;
class NetworkManagerWifiLink;
class LinuxWifiNameAccess;
class LinuxProxySockets;
class LinuxSocketTable;
class ProcSocketHolders;
class SocketProcessNetworkReader;

// The kernel's view of the network and NetworkManager's, read on first use.
// Routes, addresses and name servers are read again only when the kernel or
// the resolver's files report a change.
class LinuxNetworkBackends : public NetworkBackends {
public:
    explicit LinuxNetworkBackends(SystemBackends& system);
    ~LinuxNetworkBackends() override;

    NetworkRoutes& routes() override;
    NetworkInterfaces& interfaces() override;
    DnsServers& dnsServers() override;
    WifiLink& wifi() override;
    VpnConnections& vpn() override;
    WifiNameAccess& wifiNameAccess() override;
    ProxySockets& proxySockets() override;
    SocketTable& socketTable() override;
    SocketHolders& socketHolders() override;
    ProcessNetworkReader& processNetwork() override;
    DesktopProxy& desktopProxy() override;

private:
    SystemBackends& m_system;
    LazyBackend<CachedNetworkRoutes> m_routes;
    LazyBackend<CachedNetworkInterfaces> m_interfaces;
    LazyBackend<CachedDnsServers> m_dnsServers;
    LazyBackend<NetworkManagerWifiLink> m_wifi;
    LazyBackend<NetworkManagerVpnConnections> m_vpn;
    LazyBackend<LinuxWifiNameAccess> m_wifiNameAccess;
    LazyBackend<LinuxProxySockets> m_proxySockets;
    LazyBackend<LinuxSocketTable> m_socketTable;
    LazyBackend<ProcSocketHolders> m_socketHolders;
    LazyBackend<SocketProcessNetworkReader> m_processNetwork;
    LazyBackend<DesktopProxy> m_desktopProxy;
};

} // namespace Platform::Linux
