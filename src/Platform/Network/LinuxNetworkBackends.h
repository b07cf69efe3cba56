#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Network/NetworkBackends.h"

namespace Platform::Linux {

class LinuxDnsServers;
class LinuxNetworkInterfaces;
class NetworkManagerWifiLink;
class LinuxNetworkRoutes;

// The kernel's view of the network and NetworkManager's, read on first use.
class LinuxNetworkBackends : public NetworkBackends {
public:
    LinuxNetworkBackends();
    ~LinuxNetworkBackends() override;

    NetworkRoutes& routes() override;
    NetworkInterfaces& interfaces() override;
    DnsServers& dnsServers() override;
    WifiLink& wifi() override;

private:
    LazyBackend<LinuxNetworkRoutes> m_routes;
    LazyBackend<LinuxNetworkInterfaces> m_interfaces;
    LazyBackend<LinuxDnsServers> m_dnsServers;
    LazyBackend<NetworkManagerWifiLink> m_wifi;
};

} // namespace Platform::Linux
