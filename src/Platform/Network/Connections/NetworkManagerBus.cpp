#include "Platform/Network/Connections/NetworkManagerBus.h"

#include "Platform/ServiceSilence.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QMetaObject>

namespace Platform {

const QString NetworkManagerBus::service = QStringLiteral("org.freedesktop.NetworkManager");
const QString NetworkManagerBus::rootPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString NetworkManagerBus::rootInterface = QStringLiteral("org.freedesktop.NetworkManager");

namespace {

// NetworkManager answers within milliseconds; a hung one must not keep
// readings waiting for D-Bus's default of 25 s.
constexpr int networkManagerTimeoutMs = 5000;

} // namespace

NetworkManagerBus::NetworkManagerBus(QString address) : m_address(std::move(address)) {}

QDBusConnection NetworkManagerBus::connection() const
{
    if (m_address.isEmpty())
        return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(m_address, QStringLiteral("tessary-network ") + m_address);
}

void NetworkManagerBus::call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments,
                             QObject* context, std::function<void(const QVariantList&, const QString&)> done) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    const QDBusConnection bus = connection();
    // A call on a bus that cannot be reached never finishes: answer it as the
    // failure it is, later, as a reply would come.
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(
            context, [done = std::move(done)] { done({}, QStringLiteral("The system bus cannot be reached")); },
            Qt::QueuedConnection);
        return;
    }
    const QDBusPendingCall pending = bus.asyncCall(message, networkManagerTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(pending, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() == QDBusMessage::ErrorMessage && ServiceSilence::isSilence(QDBusError(reply)))
            done({}, ServiceSilence::sentence(QStringLiteral("The network service (NetworkManager)")));
        else if (reply.type() == QDBusMessage::ErrorMessage)
            done({}, reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
        else
            done(reply.arguments(), {});
    });
}

void NetworkManagerBus::properties(const QString& path, const QString& interface, QObject* context,
                                   std::function<void(const QVariantMap&)> done) const
{
    call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {interface}, context,
         [done = std::move(done)](const QVariantList& reply, const QString&) {
             QVariantMap values;
             if (!reply.isEmpty() && reply.first().canConvert<QDBusArgument>())
                 qvariant_cast<QDBusArgument>(reply.first()) >> values;
             done(values);
         });
}

QStringList NetworkManagerBus::objectPaths(const QVariant& value)
{
    QList<QDBusObjectPath> list;
    if (value.canConvert<QDBusArgument>())
        qvariant_cast<QDBusArgument>(value) >> list;
    else
        list = qvariant_cast<QList<QDBusObjectPath>>(value);
    QStringList paths;
    for (const QDBusObjectPath& path : list)
        paths.append(path.path());
    return paths;
}

} // namespace Platform
