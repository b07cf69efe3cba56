#pragma once

#include "Features/Alerts/AlertSampleReadings.h"
#include "Features/Alerts/CPUSample.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Base {
class QueuedWork;
}

namespace Features::Disks {
struct Disk;
}

namespace Core {
struct SensorReading;
}

namespace Features::Alerts {

class AccessoryAlertFeed;
class AlertService;

// Samples the readings behind the thresholds every interval and hands them
// to the alert service. The battery and the volumes are read on
// "com.tessary.app.alerts", since a hung network mount or a stuck bus call
// must not freeze the tray; the published figures of the monitors are read
// on the GUI thread, where the readings are then handed over in a fixed
// order. A pass still reading when the next starts, or after a stop, is
// dropped.
class AlertCoordinator {
public:
    struct Sources {
        // Run on the queue.
        std::function<std::optional<AlertSampleReadings::Battery>()> battery;
        std::function<QList<Disks::Disk>()> volumes;
        // Read on the GUI thread.
        std::function<std::optional<double>()> latestCPU; // share of 1
        std::function<std::optional<int>()> memoryPressureLevel;
        std::function<QList<Core::SensorReading>()> temperatures;
        std::function<double()> now; // seconds, never going back
    };

    AlertCoordinator(Core::SharedTick& tick, AlertService& alerts, AccessoryAlertFeed& accessories, Sources sources);
    ~AlertCoordinator();

    // Restarts with `interval` seconds between passes, the first one
    // interval from now, with the thresholds read again.
    void start(double interval);
    // Stops and makes every threshold forget its crossing.
    void stop();
    bool isRunning() const { return m_beat != nullptr; }
    // One pass, as the timer takes it.
    void sample();
    const QList<CPUSample>& cpuSamples() const { return m_cpuSamples; }

    // The lowest free share of the volumes with a size, in percent.
    static std::optional<double> lowestFreePercent(const QList<Disks::Disk>& volumes);
    // The mean of the samples once they span three quarters of `duration`
    // and are enough for it; samples older than `duration` are dropped.
    static std::optional<double> sustainedAverage(QList<CPUSample>& samples, double now, double duration,
                                                  double interval);

private:
    void handOver(const AlertSampleReadings& readings);

    Core::SharedTick& m_tick;
    AlertService& m_alerts;
    AccessoryAlertFeed& m_accessories;
    Sources m_sources;
    double m_interval = 15;
    QList<CPUSample> m_cpuSamples;
    std::unique_ptr<Core::TickSubscription> m_beat;
    // Last, so that a pass under way ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_reads;
};

} // namespace Features::Alerts
