#include "Platform/Desktop/DesktopBus.h"

#include <QDBusConnection>

namespace Platform {

namespace {

QString desktopBusName(const QString& address)
{
    return QStringLiteral("tessary-desktop ") + address;
}

} // namespace

QDBusConnection DesktopBus::connection(const QString& address)
{
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, desktopBusName(address));
}

void DesktopBus::disconnect(const QString& address)
{
    if (!address.isEmpty())
        QDBusConnection::disconnectFromBus(desktopBusName(address));
}

} // namespace Platform
