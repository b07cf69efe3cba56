#include "Platform/Desktop/Accessibility/AccessibilityBus.h"

#include "Base/Log/Log.h"

#include <QDBusMessage>

#include <utility>

namespace Platform::Linux {

AccessibilityBus::AccessibilityBus(QString connectionName, QString fixedAddress, std::chrono::milliseconds timeout)
    : m_connectionName(std::move(connectionName)), m_fixedAddress(std::move(fixedAddress)), m_timeout(timeout)
{
}

std::optional<QDBusConnection> AccessibilityBus::connection()
{
    QMutexLocker locker(&m_mutex);
    if (m_connected) {
        QDBusConnection bus(m_connectionName);
        if (bus.isConnected())
            return bus;
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connected = false;
    }
    QString address = m_fixedAddress;
    if (address.isEmpty()) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, int(m_timeout.count()));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            Base::Log::app().debug("No accessibility bus");
            return std::nullopt;
        }
        address = reply.arguments().first().toString();
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    if (!bus.isConnected()) {
        // The name may still hold a connection to a bus that has gone (one
        // that restarted, or an earlier owner's): that is let go first.
        QDBusConnection::disconnectFromBus(m_connectionName);
        bus = QDBusConnection::connectToBus(address, m_connectionName);
    }
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
        Base::Log::app().debug("Could not connect to the accessibility bus");
        return std::nullopt;
    }
    m_connected = true;
    return bus;
}

} // namespace Platform::Linux
