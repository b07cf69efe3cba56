#include "Features/Ports/PortsService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"

#include <cmath>
#include <csignal>
#include <cstring>

namespace Features::Ports {

namespace {

constexpr int settleMilliseconds = 400;

} // namespace

PortsService::PortsService(Environment environment)
    : m_environment(std::move(environment))
    , m_poll(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.ports.poll")))
{
    // Readings every few seconds may drift by a quarter so the system can group wake-ups.
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PortsService::refresh);
}

PortsService::~PortsService() = default;

bool PortsService::isReading() const
{
    return m_poll->isBusy();
}

void PortsService::start(double interval)
{
    stop();
    refresh();
    m_timer.start(int(std::lround(std::max(interval, 0.1) * 1000)));
}

void PortsService::stop()
{
    m_timer.stop();
    m_poll->cancel();
}

void PortsService::refresh()
{
    if (m_poll->isBusy())
        return;
    struct Reading {
        QList<ListeningPort> ports;
        std::optional<quint16> firstEphemeralPort;
    };
    std::function<quint16()> ephemeral = m_readFirstEphemeralPort ? nullptr : m_environment.firstEphemeralPort;
    m_poll->run(
        [read = m_environment.read, ephemeral] {
            return Reading{read(), ephemeral ? std::optional(ephemeral()) : std::nullopt};
        },
        [this](Reading reading) {
            const bool rangeChanged = reading.firstEphemeralPort && *reading.firstEphemeralPort != m_firstEphemeralPort;
            if (reading.firstEphemeralPort) {
                m_firstEphemeralPort = *reading.firstEphemeralPort;
                m_readFirstEphemeralPort = true;
            }
            if (reading.ports == m_ports && !rangeChanged)
                return;
            m_ports = std::move(reading.ports);
            emit portsChanged();
        });
}

void PortsService::kill(const ListeningPort& port)
{
    if (!port.isOwnedByUser || port.pid == m_environment.ownPid)
        return;
    const auto stillThatProgram = [this, &port] {
        return m_environment.program(port.pid) == port.processName
            && m_environment.owner(port.pid) == m_environment.ownUser;
    };
    const Base::ProcessSignal::Sending sending = m_environment.signal(port.pid, SIGTERM, stillThatProgram);
    switch (sending.outcome) {
    case Base::ProcessSignal::Sending::Outcome::refused:
        setLastError(QStringLiteral("%1 is no longer on port %2, so nothing was stopped.")
                         .arg(port.processName, QString::number(port.port)));
        refresh();
        return;
    case Base::ProcessSignal::Sending::Outcome::failed:
        setLastError(QStringLiteral("Could not stop %1: %2")
                         .arg(port.processName, QString::fromLocal8Bit(std::strerror(sending.error))));
        return;
    case Base::ProcessSignal::Sending::Outcome::sent:
        setLastError(std::nullopt);
        Base::Log::ports().notice("Asked {} ({}) on port {} to stop", Base::pub(port.processName),
                                  Base::pub(port.pid), Base::pub(int(port.port)));
        QTimer::singleShot(settleMilliseconds, this, &PortsService::refresh);
        return;
    }
}

void PortsService::stopProgram(const Shell::ListeningPorts::Port& port)
{
    kill(ListeningPort::from(port));
}

std::optional<QString> PortsService::stopFailure() const
{
    return m_lastError;
}

void PortsService::watchStopFailure(QObject* receiver, std::function<void()> changed) const
{
    connect(this, &PortsService::lastErrorChanged, receiver, std::move(changed));
}

void PortsService::open(const ListeningPort& port)
{
    m_environment.open(port.address());
}

void PortsService::setLastError(std::optional<QString> error)
{
    if (error == m_lastError)
        return;
    m_lastError = std::move(error);
    emit lastErrorChanged();
}

} // namespace Features::Ports
