#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QDBusConnection;
class QDBusPendingCall;
class QObject;

namespace Platform {

// NetworkManager on the system bus (or on a bus at a given address, as tests
// start one), asked without ever waiting for a reply.
class NetworkManagerBus {
public:
    static const QString service;
    static const QString rootPath;
    static const QString rootInterface;

    explicit NetworkManagerBus(QString address);

    QDBusConnection connection() const;

    // Calls `method` and hands the reply's arguments (empty after an error,
    // with the error's text) to `done` on `context`'s thread.
    void call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments,
              QObject* context, std::function<void(const QVariantList& reply, const QString& error)> done) const;
    // All properties of `interface` on `path`; empty after an error.
    void properties(const QString& path, const QString& interface, QObject* context,
                    std::function<void(const QVariantMap&)> done) const;

    // The object paths of an "ao" value as a reply carries it.
    static QStringList objectPaths(const QVariant& value);

private:
    QString m_address;
};

} // namespace Platform
