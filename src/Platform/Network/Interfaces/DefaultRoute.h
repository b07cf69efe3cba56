#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The interface that carries the default route, and the IPv4 router when the
// route is an IPv4 one.
struct DefaultRoute {
    QString interfaceName;
    std::optional<QString> gateway;
    bool operator==(const DefaultRoute&) const = default;
};

} // namespace Platform
