#include "Platform/Network/LinuxNetworkBackends.h"

#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Network/Interfaces/CachedDnsServers.h"
#include "Platform/Network/Proxy/DesktopProxy.h"
#include "Platform/Network/Proxy/DesktopProxyChoice.h"
#include "Platform/Network/Interfaces/CachedNetworkInterfaces.h"
#include "Platform/Network/Interfaces/CachedNetworkRoutes.h"
#include "Platform/Network/FileChanges.h"
#include "Platform/Network/Interfaces/KernelRoutingChanges.h"
#include "Platform/Network/Interfaces/LinuxDnsServers.h"
#include "Platform/Network/Interfaces/LinuxNetworkInterfaces.h"
#include "Platform/Network/Interfaces/LinuxNetworkRoutes.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Connections/LinuxWifiNameAccess.h"
#include "Platform/Network/Connections/NetworkManagerVpnConnections.h"
#include "Platform/Network/Connections/NetworkManagerWifiLink.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Platform/Network/Sockets/SocketProcessNetworkReader.h"
#include "Platform/System/SystemBackends.h"

#include <functional>
#include <memory>

namespace Platform::Linux {

namespace {

// Each cache asks a watch of its own: a change one has taken stays news to the other.
std::function<bool()> kernelRoutingChanges()
{
    auto changes = std::make_shared<KernelRoutingChanges>();
    return [changes] { return changes->takeChange(); };
}

std::unique_ptr<CachedNetworkRoutes> cachedRoutes()
{
    return std::make_unique<CachedNetworkRoutes>(std::make_unique<LinuxNetworkRoutes>(), kernelRoutingChanges());
}

std::unique_ptr<CachedNetworkInterfaces> cachedInterfaces()
{
    return std::make_unique<CachedNetworkInterfaces>(std::make_unique<LinuxNetworkInterfaces>(), kernelRoutingChanges());
}

std::unique_ptr<CachedDnsServers> cachedDnsServers()
{
    auto source = std::make_unique<LinuxDnsServers>();
    auto changes = std::make_shared<FileChanges>(source->files());
    return std::make_unique<CachedDnsServers>(std::move(source), [changes] { return changes->takeChange(); });
}

} // namespace


LinuxNetworkBackends::LinuxNetworkBackends(SystemBackends& system) : m_system(system) {}

LinuxNetworkBackends::~LinuxNetworkBackends() = default;

NetworkRoutes& LinuxNetworkBackends::routes()
{
    return m_routes.getWith(cachedRoutes);
}

NetworkInterfaces& LinuxNetworkBackends::interfaces()
{
    return m_interfaces.getWith(cachedInterfaces);
}

DnsServers& LinuxNetworkBackends::dnsServers()
{
    return m_dnsServers.getWith(cachedDnsServers);
}

WifiLink& LinuxNetworkBackends::wifi()
{
    return m_wifi.get();
}

VpnConnections& LinuxNetworkBackends::vpn()
{
    return m_vpn.get();
}

WifiNameAccess& LinuxNetworkBackends::wifiNameAccess()
{
    return m_wifiNameAccess.get();
}

ProxySockets& LinuxNetworkBackends::proxySockets()
{
    return m_proxySockets.get();
}

SocketTable& LinuxNetworkBackends::socketTable()
{
    return m_socketTable.get();
}

SocketHolders& LinuxNetworkBackends::socketHolders()
{
    return m_socketHolders.get();
}

ProcessNetworkReader& LinuxNetworkBackends::processNetwork()
{
    return m_processNetwork.getWith(
        [this] { return std::make_unique<SocketProcessNetworkReader>(socketTable(), socketHolders()); });
}

// Its own settings object: the proxy is read and changed off the GUI thread.
DesktopProxy& LinuxNetworkBackends::desktopProxy()
{
    return m_desktopProxy.getWith([this] {
        return DesktopProxyChoice::make(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), m_system.systemCommands(),
                                        std::make_unique<GioDesktopSettings>());
    });
}

} // namespace Platform::Linux
