#pragma once

#include "Platform/Network/Interfaces/NetworkRoutes.h"

namespace Platform::Fake {

// The default route a test sets.
class FakeNetworkRoutes : public NetworkRoutes {
public:
    std::optional<DefaultRoute> route;

    std::optional<DefaultRoute> defaultRoute() override { return route; }
};

} // namespace Platform::Fake
