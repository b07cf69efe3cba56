#include "Platform/Network/LinuxNetworkBackends.h"

#include "Platform/Network/LinuxDnsServers.h"
#include "Platform/Network/LinuxNetworkInterfaces.h"
#include "Platform/Network/LinuxNetworkRoutes.h"
#include "Platform/Network/NetworkManagerWifiLink.h"

namespace Platform::Linux {

LinuxNetworkBackends::LinuxNetworkBackends() = default;

LinuxNetworkBackends::~LinuxNetworkBackends() = default;

NetworkRoutes& LinuxNetworkBackends::routes()
{
    return m_routes.get();
}

NetworkInterfaces& LinuxNetworkBackends::interfaces()
{
    return m_interfaces.get();
}

DnsServers& LinuxNetworkBackends::dnsServers()
{
    return m_dnsServers.get();
}

WifiLink& LinuxNetworkBackends::wifi()
{
    return m_wifi.get();
}

} // namespace Platform::Linux
