#include "Features/Servers/RecoveryWatch.h"

#include "Features/Servers/TunnelService.h"
#include "Platform/Desktop/Session/SleepWatcher.h"
#include "Platform/Network/Interfaces/NetworkRoutes.h"

#include <QTimer>

namespace Features::Servers {

RecoveryWatch::RecoveryWatch(TunnelService& tunnels, Platform::SleepWatcher& sleep, Platform::NetworkRoutes& routes)
    : m_tunnels(tunnels)
    , m_sleep(sleep)
    , m_routes(routes)
    , m_poll(new QTimer(this))
{
    m_poll->setInterval(2000);
    m_poll->setTimerType(Qt::VeryCoarseTimer);
    connect(m_poll, &QTimer::timeout, this, &RecoveryWatch::checkRoute);
    connect(&m_tunnels, &TunnelService::recoveryNeedsChanged, this, &RecoveryWatch::follow);
    follow();
}

RecoveryWatch::~RecoveryWatch() = default;

bool RecoveryWatch::isPolling() const
{
    return m_poll->isActive();
}

void RecoveryWatch::follow()
{
    if (m_tunnels.isWatchingForRecovery() && !m_wake)
        m_wake = connect(&m_sleep, &Platform::SleepWatcher::woke, &m_tunnels, &TunnelService::retryWaitingNow);
    else if (!m_tunnels.isWatchingForRecovery() && m_wake)
        disconnect(m_wake);

    const bool waiting = m_tunnels.hasWaitingRetries();
    if (waiting && !m_poll->isActive()) {
        m_route = m_routes.defaultRoute();
        m_poll->start();
    } else if (!waiting) {
        m_poll->stop();
    }
}

void RecoveryWatch::checkRoute()
{
    const std::optional<Platform::DefaultRoute> route = m_routes.defaultRoute();
    const bool satisfied = route && route != m_route;
    m_route = route;
    if (satisfied)
        m_tunnels.retryWaitingNow();
}

} // namespace Features::Servers
