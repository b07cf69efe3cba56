#include "Platform/Network/LinuxNetworkBackends.h"

#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Network/CachedDnsServers.h"
#include "Platform/Network/DesktopProxy.h"
#include "Platform/Network/DesktopProxyChoice.h"
#include "Platform/Network/CachedNetworkInterfaces.h"
#include "Platform/Network/CachedNetworkRoutes.h"
#include "Platform/Network/FileChanges.h"
#include "Platform/Network/KernelRoutingChanges.h"
#include "Platform/Network/LinuxDnsServers.h"
#include "Platform/Network/LinuxNetworkInterfaces.h"
#include "Platform/Network/LinuxNetworkRoutes.h"
#include "Platform/Network/LinuxProxySockets.h"
#include "Platform/Network/LinuxSocketTable.h"
#include "Platform/Network/LinuxWifiNameAccess.h"
#include "Platform/Network/NetworkManagerVpnConnections.h"
#include "Platform/Network/NetworkManagerWifiLink.h"
#include "Platform/Network/ProcSocketHolders.h"
#include "Platform/Network/SocketProcessNetworkReader.h"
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
