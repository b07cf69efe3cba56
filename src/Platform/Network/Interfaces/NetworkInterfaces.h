#pragma once

#include "Platform/Network/Interfaces/InterfaceCounters.h"

#include <QString>

#include <optional>

namespace Platform {

// What the system knows of one named network interface.
class NetworkInterfaces {
public:
    virtual ~NetworkInterfaces() = default;

    // Its cumulative 64-bit byte counters, or none when there is no such
    // interface or they cannot be read.
    virtual std::optional<InterfaceCounters> counters(const QString& name) = 0;
    // The system's type of the interface (one of the names below), or none
    // when the interface is not known.
    virtual std::optional<QString> systemType(const QString& name) = 0;
    // Its first IPv4 address in dotted form, or none.
    virtual std::optional<QString> firstIPv4Address(const QString& name) = 0;

    static const QString wifiType;
    static const QString ethernetType;
    static const QString ipsecType;
    static const QString pppType;
    // A point-to-point tunnel without link layer (tun, WireGuard).
    static const QString tunnelType;
};

} // namespace Platform
