#pragma once

#include "Platform/Desktop/ApplicationMenus.h"

#include <QMutex>
#include <QString>

#include <chrono>

class QDBusConnection;

namespace Platform::Linux {

// Other applications' menus through AT-SPI2 on the accessibility bus, whose
// address the session bus's org.a11y.Bus gives. Only applications that
// expose their menu bar there (toolkit accessibility on) have one; every
// request waits at most the messaging timeout.
class LinuxApplicationMenus : public ApplicationMenus {
public:
    explicit LinuxApplicationMenus(std::chrono::milliseconds messagingTimeout = std::chrono::seconds(1));
    // An accessibility bus at a known address, as tests start one.
    LinuxApplicationMenus(QString busAddress, std::chrono::milliseconds messagingTimeout);

    std::optional<MenuElements> menuBar(qint64 processId) override;

private:
    std::optional<QDBusConnection> accessibilityBus();

    std::chrono::milliseconds m_timeout;
    QString m_busAddress;
    QMutex m_mutex;
    bool m_connected = false;
};

} // namespace Platform::Linux
