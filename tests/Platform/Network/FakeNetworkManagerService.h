#pragma once

#include <QDBusVirtualObject>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// NetworkManager as a test serves it on a private bus: properties by object
// path and interface, and methods answered by handlers the test sets (one
// that makes no message never answers). Every call is recorded as "Member
// path".
class FakeNetworkManagerService : public QDBusVirtualObject {
public:
    using Handler = std::function<QDBusMessage(const QDBusMessage& call)>;

    QHash<QString, QHash<QString, QVariantMap>> properties; // path → interface → values
    QHash<QString, Handler> methods;                        // member → handler
    QStringList calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
};
