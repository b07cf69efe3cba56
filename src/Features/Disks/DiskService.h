#pragma once

#include "Features/Disks/Disk.h"
#include "Platform/Storage/BlockDevices.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class DriveSMART;
class StorageBackends;
class VolumeEjector;
}

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Features::Disks {

// Keeps the mounted volumes with their free space, read and write
// throughput and drive health, sampling on a timer while it runs; every read
// happens on its own queue, one sample at a time. Ejects a volume on request.
class DiskService : public QObject {
    Q_OBJECT

public:
    using Counters = Platform::BlockDevices::Counters;
    // What one sample reads; each may block.
    struct Readers {
        std::function<QList<Disk>()> volumes;
        std::function<std::optional<Counters>(const QString& deviceName)> counters;
        std::function<std::optional<DiskHealth>(const QString& deviceName)> health;
    };
    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;

    // Over the platform's volumes, drives and ejector, and the monotonic clock.
    DiskService(Core::SharedTick& tick, Platform::StorageBackends& storage, Platform::DriveSMART& smart);
    DiskService(Core::SharedTick& tick, Readers readers, Platform::VolumeEjector& ejector, Clock clock);
    ~DiskService() override;

    const QList<Disk>& disks() const { return m_disks; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    bool isRunning() const { return m_running; }

    void start(double interval);
    void stop();
    // The timer's step: takes a sample now unless one is being taken.
    void refresh();
    // Unmounts and ejects; a refusal ends up in lastError.
    void eject(const Disk& disk);

    // A SMART reading is taken again after this many seconds.
    static constexpr double healthLifetime = 60;

signals:
    void disksChanged();
    void lastErrorChanged();
    void runningChanged();

private:
    struct HealthReading {
        std::optional<DiskHealth> health;
        double readAt = 0;
    };
    using HealthCache = QHash<QString, HealthReading>;
    struct Sample {
        QList<Disk> disks;
        QHash<QString, Counters> counters;
        double takenAt = 0;
        HealthCache health;
    };

    static Sample takeSample(const Readers& readers, HealthCache health, double now);
    void receive(Sample sample, int generation);
    void setLastError(std::optional<QString> error);

    Core::SharedTick& m_tick;
    Readers m_readers;
    Platform::VolumeEjector& m_ejector;
    Clock m_clock;
    QList<Disk> m_disks;
    std::optional<QString> m_lastError;
    bool m_running = false;
    std::unique_ptr<Core::TickSubscription> m_beat;
    HealthCache m_healthCache;
    QHash<QString, Counters> m_lastCounters;
    std::optional<double> m_lastSampleAt;
    int m_generation = 0;
    std::optional<int> m_inFlight;
    // Last, so that it is gone (its running piece finished) before the rest.
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Disks
