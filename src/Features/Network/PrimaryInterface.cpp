#include "Features/Network/PrimaryInterface.h"

#include "Platform/Network/Interfaces/NetworkRoutes.h"

namespace Features::Network {

std::optional<QString> PrimaryInterface::current(Platform::NetworkRoutes& routes)
{
    const auto route = routes.defaultRoute();
    if (!route || route->interfaceName.isEmpty())
        return std::nullopt;
    return route->interfaceName;
}

} // namespace Features::Network
