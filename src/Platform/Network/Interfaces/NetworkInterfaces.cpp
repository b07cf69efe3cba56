#include "Platform/Network/Interfaces/NetworkInterfaces.h"

namespace Platform {

const QString NetworkInterfaces::wifiType = QStringLiteral("IEEE80211");
const QString NetworkInterfaces::ethernetType = QStringLiteral("Ethernet");
const QString NetworkInterfaces::ipsecType = QStringLiteral("IPSec");
const QString NetworkInterfaces::pppType = QStringLiteral("PPP");
const QString NetworkInterfaces::tunnelType = QStringLiteral("Tunnel");

} // namespace Platform
