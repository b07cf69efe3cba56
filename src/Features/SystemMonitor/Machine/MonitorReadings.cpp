#include "Features/SystemMonitor/Machine/MonitorReadings.h"

#include "Base/Threads/SerialQueue.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Features::SystemMonitor {

namespace {

// Long enough for a program that stops at once to have let its port go.
constexpr std::chrono::milliseconds stopSettleTime{600};

std::optional<Disks::Disk> rootVolume(const QList<Disks::Disk>& volumes)
{
    for (const Disks::Disk& disk : volumes) {
        if (disk.url == QLatin1String("/"))
            return disk;
    }
    return std::nullopt;
}

} // namespace

MonitorReadings::MonitorReadings(Sources sources, Core::MachineFacts machine, Runner background, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_machine(std::move(machine))
    , m_background(std::move(background))
{
    if (!m_background) {
        m_queue = std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.app.monitor.readings"));
        m_background = [queue = m_queue.get()](std::function<void()> work) { queue->async(std::move(work)); };
    }
}

MonitorReadings::~MonitorReadings() = default;

void MonitorReadings::start(double seconds)
{
    stop();
    refresh(true);
    m_timer = new QTimer(this);
    const int milliseconds = int(std::lround(std::clamp(seconds, 0.1, 3600.0) * 1000));
    m_timer->setInterval(milliseconds);
    // Some slack lets the wake-up share a moment with others; coarse stays well inside a quarter.
    m_timer->setTimerType(Qt::CoarseTimer);
    connect(m_timer, &QTimer::timeout, this, [this] { refresh(false); });
    m_timer->start();
}

void MonitorReadings::stop()
{
    delete m_timer;
    m_timer = nullptr;
    ++m_generation;
    m_pendingHealth.reset();
}

void MonitorReadings::end()
{
    stop();
    // Waits at most for a ports read under way, a few file reads.
    const std::lock_guard lock(m_portsGate->mutex);
    m_portsGate->open = false;
}

void MonitorReadings::refresh(bool includingHealth)
{
    const qint64 generation = ++m_generation;
    m_battery = m_sources.battery ? m_sources.battery() : std::nullopt;
    m_batteryRead = true;
    emit changed();
    if (m_readInFlight) {
        m_pendingHealth = m_pendingHealth.value_or(false) || includingHealth;
        return;
    }
    launchRead(generation, includingHealth);
}

void MonitorReadings::stop(const Shell::ListeningPorts::Port& port)
{
    if (m_sources.stopPort)
        m_sources.stopPort(port);
    QTimer::singleShot(stopSettleTime, this, [this] {
        if (isRunning())
            refresh(false);
    });
}

void MonitorReadings::launchRead(qint64 generation, bool includingHealth)
{
    m_readInFlight = true;
    // The queue ends before the readings do, so `this` outlives every read.
    m_background([this, sources = m_sources, gate = m_portsGate, generation, includingHealth] {
        Result result;
        result.startupDisk = rootVolume(sources.volumes ? sources.volumes() : QList<Disks::Disk>());
        if (includingHealth && result.startupDisk && sources.health)
            result.health = sources.health(result.startupDisk->id);
        result.interfaceKind = sources.interfaceKind ? sources.interfaceKind() : std::nullopt;
        {
            const std::lock_guard lock(gate->mutex);
            if (gate->open && sources.ports)
                result.ports = sources.ports();
            if (gate->open && sources.firstEphemeralPort)
                result.firstEphemeralPort = sources.firstEphemeralPort();
        }
        QMetaObject::invokeMethod(
            this, [this, generation, includingHealth, result] { receive(generation, includingHealth, result); },
            Qt::QueuedConnection);
    });
}

void MonitorReadings::receive(qint64 generation, bool includingHealth, const Result& result)
{
    m_readInFlight = false;
    if (generation == m_generation) {
        m_startupDisk = result.startupDisk;
        if (includingHealth) {
            m_diskHealth = result.health;
            m_diskHealthRead = true;
        }
        m_interfaceKind = result.interfaceKind;
        m_ports = result.ports;
        m_portsRead = true;
        if (result.firstEphemeralPort)
            m_firstEphemeralPort = *result.firstEphemeralPort;
        emit changed();
    }
    if (m_pendingHealth) {
        const bool health = *m_pendingHealth;
        m_pendingHealth.reset();
        launchRead(m_generation, health);
    }
}

} // namespace Features::SystemMonitor
