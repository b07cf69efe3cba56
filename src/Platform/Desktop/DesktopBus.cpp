#include "Platform/Desktop/DesktopBus.h"

#include <QDBusConnection>

namespace Platform {

QDBusConnection DesktopBus::connection(const QString& address)
{
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("tessary-desktop ") + address);
}

} // namespace Platform
