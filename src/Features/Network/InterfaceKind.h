#pragma once

#include <QString>

#include <optional>

namespace Platform {
class NetworkInterfaces;
}

namespace Features::Network {

enum class InterfaceKind { wifi, ethernet, vpn, other };

// What kind of link an interface is.
namespace InterfaceKinds {

// The rule: a VPN name prefix wins over the system's type; comparisons are
// exact and case-sensitive.
InterfaceKind classify(const QString& name, const std::optional<QString>& systemType);
// Looks the interface's type up; an unknown interface is classified by its
// name alone.
InterfaceKind of(const QString& name, Platform::NetworkInterfaces& interfaces);

} // namespace InterfaceKinds

} // namespace Features::Network
