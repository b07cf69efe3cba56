#include "Platform/Network/Interfaces/CachedNetworkRoutes.h"

namespace Platform {

CachedNetworkRoutes::CachedNetworkRoutes(std::unique_ptr<NetworkRoutes> source, std::function<bool()> changed)
    : m_source(std::move(source)), m_changed(std::move(changed))
{
}

std::optional<DefaultRoute> CachedNetworkRoutes::defaultRoute()
{
    const std::lock_guard lock(m_lock);
    if (m_changed())
        m_route = m_source->defaultRoute();
    return m_route;
}

} // namespace Platform
