#pragma once

#include "Platform/Network/Interfaces/DefaultRoute.h"

#include <optional>

namespace Platform {

// Which interface carries the machine's default traffic now.
class NetworkRoutes {
public:
    virtual ~NetworkRoutes() = default;

    // The IPv4 default route; where there is none, the IPv6 one. None when
    // the machine has no route out.
    virtual std::optional<DefaultRoute> defaultRoute() = 0;
};

} // namespace Platform
