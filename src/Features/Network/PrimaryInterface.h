#pragma once

#include <QString>

#include <optional>

namespace Platform {
class NetworkRoutes;
}

namespace Features::Network {

// The interface that carries the machine's default traffic.
class PrimaryInterface {
public:
    // Its name (such as wlp2s0), or none without a route out.
    static std::optional<QString> current(Platform::NetworkRoutes& routes);
};

} // namespace Features::Network
