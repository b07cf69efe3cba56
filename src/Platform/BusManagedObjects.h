#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

class QDBusArgument;

namespace Platform::Linux {

// A service's objects as its ObjectManager hands them over (a{oa{sa{sv}}}),
// read by hand so that no type needs registering: object path, then
// interface, then its properties with their variants unwrapped.
class BusManagedObjects {
public:
    using Interfaces = QMap<QString, QVariantMap>;
    using Objects = QMap<QString, Interfaces>;

    static Objects read(const QDBusArgument& argument);
    // The value inside a variant, or the value itself.
    static QVariant plain(const QVariant& value);
};

} // namespace Platform::Linux
