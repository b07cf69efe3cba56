#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QString>

#include <chrono>
#include <optional>

namespace Platform::Linux {

// A connection of its own to the accessibility bus, whose address the
// session bus's org.a11y.Bus gives (or a fixed address, as tests start
// one). Made on first use and again after it drops; safe from any thread.
class AccessibilityBus {
public:
    AccessibilityBus(QString connectionName, QString fixedAddress, std::chrono::milliseconds timeout);

    std::optional<QDBusConnection> connection();

private:
    QString m_connectionName;
    QString m_fixedAddress;
    std::chrono::milliseconds m_timeout;
    QMutex m_mutex;
    bool m_connected = false;
};

} // namespace Platform::Linux
