#pragma once

#include "Features/Battery/BatteryInfo.h"
#include "Features/Disks/Disk.h"
#include "Features/Disks/DiskHealth.h"
#include "Features/Network/InterfaceKind.h"
#include "Core/Readings/Machine/MachineFacts.h"
#include "Shell/Services/ListeningPorts.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QTimer;

namespace Base {
class SerialQueue;
}

namespace Features::SystemMonitor {

// The System page's slow readings: the battery, the startup volume and its
// drive's health, the primary link's kind, the listening ports, and the
// machine's fixed facts.
// They run only while the page is in view. The battery is read on the GUI
// thread; the rest on the "com.tessary.app.monitor.readings" queue, one read
// at a time: refreshes that come while one is under way fold into one more
// read, and a result whose refresh was superseded is dropped.
class MonitorReadings : public QObject {
    Q_OBJECT
public:
    struct Sources {
        std::function<std::optional<Battery::BatteryInfo>()> battery; // GUI thread
        // The rest on the readings queue.
        std::function<QList<Disks::Disk>()> volumes;
        std::function<std::optional<Disks::DiskHealth>(const QString& deviceName)> health;
        std::function<std::optional<Network::InterfaceKind>()> interfaceKind;
        // These two may reach another feature's service: never called once
        // the readings have ended.
        std::function<QList<Shell::ListeningPorts::Port>()> ports = {};
        std::function<quint16()> firstEphemeralPort = {};
        // GUI thread: asks the port's program to stop.
        std::function<void(const Shell::ListeningPorts::Port&)> stopPort = {};
    };
    // Runs a background read; by default on the readings queue.
    using Runner = std::function<void(std::function<void()>)>;

    MonitorReadings(Sources sources, Core::MachineFacts machine, Runner background = {}, QObject* parent = nullptr);
    ~MonitorReadings() override;

    // Stops, refreshes with the drive's health, then refreshes without it
    // every `seconds`.
    void start(double seconds);
    // Keeps every reading as it is.
    void stop();
    // Stops for good, before what the ports' sources reach goes away: a read
    // under way or still queued reads no ports from then on.
    void end();
    bool isRunning() const { return m_timer != nullptr; }
    void refresh(bool includingHealth);
    // Asks the port's program to stop, then reads the ports again a moment
    // later, while running, so a stopped listener leaves the list.
    void stop(const Shell::ListeningPorts::Port& port);

    const std::optional<Battery::BatteryInfo>& battery() const { return m_battery; }
    bool batteryRead() const { return m_batteryRead; }
    const std::optional<Disks::Disk>& startupDisk() const { return m_startupDisk; }
    const std::optional<Disks::DiskHealth>& diskHealth() const { return m_diskHealth; }
    bool diskHealthRead() const { return m_diskHealthRead; }
    std::optional<Network::InterfaceKind> interfaceKind() const { return m_interfaceKind; }
    const Core::MachineFacts& machine() const { return m_machine; }
    const QList<Shell::ListeningPorts::Port>& ports() const { return m_ports; }
    bool portsRead() const { return m_portsRead; }
    // The lowest port the kernel hands to outgoing connections.
    quint16 firstEphemeralPort() const { return m_firstEphemeralPort; }

signals:
    void changed();

private:
    struct Result {
        std::optional<Disks::Disk> startupDisk;
        std::optional<Disks::DiskHealth> health;
        std::optional<Network::InterfaceKind> interfaceKind;
        QList<Shell::ListeningPorts::Port> ports;
        std::optional<quint16> firstEphemeralPort;
    };

    // Whether the ports' sources may still be called; shared with the reads.
    struct PortsGate {
        std::mutex mutex;
        bool open = true;
    };

    void launchRead(qint64 generation, bool includingHealth);
    void receive(qint64 generation, bool includingHealth, const Result& result);

    Sources m_sources;
    const Core::MachineFacts m_machine;
    Runner m_background;
    std::shared_ptr<PortsGate> m_portsGate = std::make_shared<PortsGate>();
    QTimer* m_timer = nullptr;
    qint64 m_generation = 0;
    bool m_readInFlight = false;
    // A refresh that came while a read was under way, and whether it wanted health.
    std::optional<bool> m_pendingHealth;

    std::optional<Battery::BatteryInfo> m_battery;
    bool m_batteryRead = false;
    std::optional<Disks::Disk> m_startupDisk;
    std::optional<Disks::DiskHealth> m_diskHealth;
    bool m_diskHealthRead = false;
    std::optional<Network::InterfaceKind> m_interfaceKind;
    QList<Shell::ListeningPorts::Port> m_ports;
    bool m_portsRead = false;
    // The kernel's own default until the range is read.
    quint16 m_firstEphemeralPort = 32768;

    // Last, so that it ends first and no read outlives the readings.
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Features::SystemMonitor
