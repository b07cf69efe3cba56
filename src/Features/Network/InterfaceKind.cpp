#include "Features/Network/InterfaceKind.h"

#include "Platform/Network/Interfaces/NetworkInterfaces.h"

#include <array>

namespace Features::Network::InterfaceKinds {

InterfaceKind classify(const QString& name, const std::optional<QString>& systemType)
{
    static const std::array vpnPrefixes{QStringLiteral("utun"), QStringLiteral("ipsec"), QStringLiteral("ppp")};
    for (const QString& prefix : vpnPrefixes) {
        if (name.startsWith(prefix))
            return InterfaceKind::vpn;
    }
    if (!systemType)
        return InterfaceKind::other;
    using Types = Platform::NetworkInterfaces;
    if (*systemType == Types::wifiType)
        return InterfaceKind::wifi;
    if (*systemType == Types::ethernetType)
        return InterfaceKind::ethernet;
    if (*systemType == Types::ipsecType || *systemType == Types::pppType || *systemType == Types::tunnelType)
        return InterfaceKind::vpn;
    return InterfaceKind::other;
}

InterfaceKind of(const QString& name, Platform::NetworkInterfaces& interfaces)
{
    return classify(name, interfaces.systemType(name));
}

} // namespace Features::Network::InterfaceKinds
