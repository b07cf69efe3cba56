#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Network/Connections/NetworkManagerBus.h"
#include "Platform/Network/Connections/NetworkManagerVpnConnections.h"
#include "Platform/Network/Connections/NetworkManagerWifiLink.h"

// NetworkManager's answers as the readers take them: an access point's
// properties ([ap]), a connection's settings (its groups) and the manager's
// lists of object paths ([manager]).
TESSARY_FUZZ_TARGET(NetworkManager)
{
    const QMap<QString, QVariantMap> groups = busGroups(fuzzBytes(data, size));
    const auto read = Platform::Linux::NetworkManagerWifiLink::readingOf(groups.value(QStringLiteral("ap")), 54.0);
    if (read.strength < 0 || read.strength > 100)
        __builtin_trap();
    if (const auto vpn = Platform::Linux::NetworkManagerVpnConnections::configurationOf(groups); vpn && vpn->serviceID.isEmpty())
        __builtin_trap();
    const QVariantMap manager = groups.value(QStringLiteral("manager"));
    for (const QVariant& value : manager)
        (void)Platform::NetworkManagerBus::objectPaths(value);
    return 0;
}
