#include "Platform/BusManagedObjects.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace Platform::Linux {

namespace {

QVariantMap busManagedProperties(const QDBusArgument& argument)
{
    QVariantMap properties;
    argument.beginMap();
    while (!argument.atEnd()) {
        QString name;
        QVariant value;
        argument.beginMapEntry();
        argument >> name >> value;
        argument.endMapEntry();
        properties.insert(name, BusManagedObjects::plain(value));
    }
    argument.endMap();
    return properties;
}

} // namespace

QVariant BusManagedObjects::plain(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

BusManagedObjects::Objects BusManagedObjects::read(const QDBusArgument& argument)
{
    Objects objects;
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        Interfaces interfaces;
        argument.beginMapEntry();
        argument >> path;
        argument.beginMap();
        while (!argument.atEnd()) {
            QString interface;
            argument.beginMapEntry();
            argument >> interface;
            interfaces.insert(interface, busManagedProperties(argument));
            argument.endMapEntry();
        }
        argument.endMap();
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return objects;
}

} // namespace Platform::Linux
