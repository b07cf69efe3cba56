#pragma once

#include "Platform/Network/Interfaces/NetworkRoutes.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Platform {

// Another source's default route, read again only after `changed` says the
// routes may differ: the network monitor asks every second, and routes
// change a few times a day.
class CachedNetworkRoutes : public NetworkRoutes {
public:
    CachedNetworkRoutes(std::unique_ptr<NetworkRoutes> source, std::function<bool()> changed);
    std::optional<DefaultRoute> defaultRoute() override;

private:
    std::unique_ptr<NetworkRoutes> m_source;
    std::function<bool()> m_changed;
    std::mutex m_lock;
    std::optional<DefaultRoute> m_route;
};

} // namespace Platform
