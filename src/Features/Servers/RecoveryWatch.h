#pragma once

#include "Platform/Network/Interfaces/DefaultRoute.h"

#include <QObject>

#include <optional>

class QTimer;

namespace Platform {
class NetworkRoutes;
class SleepWatcher;
}

namespace Features::Servers {

class TunnelService;

// Brings waiting tunnel retries forward when the computer wakes or a route
// out appears (or moves to another interface). The wake is heard while any
// tunnel runs; routes are read every 2 s only while a retry waits, and a
// reading costs one netlink receive when nothing changed.
class RecoveryWatch : public QObject {
    Q_OBJECT
public:
    RecoveryWatch(TunnelService& tunnels, Platform::SleepWatcher& sleep, Platform::NetworkRoutes& routes);
    ~RecoveryWatch() override;

    bool isPolling() const;
    // One reading of the routes, as the timer takes it.
    void checkRoute();

private:
    void follow();

    TunnelService& m_tunnels;
    Platform::SleepWatcher& m_sleep;
    Platform::NetworkRoutes& m_routes;
    QTimer* m_poll = nullptr;
    QMetaObject::Connection m_wake;
    std::optional<Platform::DefaultRoute> m_route;
};

} // namespace Features::Servers
