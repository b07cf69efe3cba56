#pragma once

#include "Platform/Network/Interfaces/DefaultRoute.h"

#include <QByteArray>

#include <optional>

namespace Platform {

// The kernel's routing tables as /proc/net/route and /proc/net/ipv6_route
// print them, read for the default route only.
class RouteTable {
public:
    // The usable IPv4 default route with the lowest metric, with its router.
    static std::optional<DefaultRoute> ipv4Default(const QByteArray& procNetRoute);
    // The usable IPv6 default route with the lowest metric; no router is
    // given, as the details show an IPv4 one.
    static std::optional<DefaultRoute> ipv6Default(const QByteArray& procNetIpv6Route);
};

} // namespace Platform
