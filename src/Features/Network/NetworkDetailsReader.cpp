#include "Features/Network/NetworkDetailsReader.h"

#include "Platform/Network/Interfaces/DnsServers.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/Network/Interfaces/NetworkInterfaces.h"
#include "Platform/Network/Interfaces/NetworkRoutes.h"
#include "Platform/Network/Connections/WifiLink.h"

namespace Features::Network {

NetworkDetails NetworkDetailsReader::current(Platform::NetworkBackends& network, bool includeName)
{
    NetworkDetails details;
    if (const auto route = network.routes().defaultRoute(); route && !route->interfaceName.isEmpty()) {
        details.interface = route->interfaceName;
        details.gateway = route->gateway;
        details.localIP = network.interfaces().firstIPv4Address(route->interfaceName);
    }
    details.dnsServers = network.dnsServers().servers();
    // Read whatever the primary interface is: a wired machine may still be joined to Wi-Fi.
    if (const auto reading = network.wifi().current(includeName))
        details.wifi = WiFiDetails::from(*reading);
    return details;
}

} // namespace Features::Network
