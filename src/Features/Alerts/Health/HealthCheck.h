#pragma once

#include "Core/Settings/Records/Threshold.h"
#include "Features/Alerts/Health/HealthReport.h"
#include "Features/Alerts/Startup/StartupItem.h"
#include "Features/Battery/BatteryInfo.h"
#include "Features/Disks/Disk.h"
#include "Features/Network/NetworkDetails.h"
#include "Features/Network/VPNConnection.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Shell/Services/HealthChecking.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
class RunStop;
}

namespace Features::Alerts {

// The health check: one pass over nine areas of the computer, each turned
// into a finding, published as one report. It changes nothing. What other
// services publish is read on the GUI thread; the slow reads (battery,
// drives, volumes, startup items and their packages) run on
// "com.tessary.app.health", one run at a time. Dropping the check stops a
// run under way: it reads no further, ends the program it waits on and
// publishes nothing, so a quit does not wait for it.
class HealthCheck : public QObject, public Shell::HealthChecking {
    Q_OBJECT
public:
    // What a run reads on the GUI thread as it starts.
    struct Published {
        QList<Core::Threshold> thresholds;
        std::optional<QList<Core::SensorReading>> temperatures; // none: the sensors are not read
        bool reportsNoSensors = false; // the computer has none to read
        QList<Network::VPNConnection> vpn;
        std::optional<QString> vpnUnavailable; // why no list could be read at all
        qint64 safeReclaimableBytes = 0;
        std::optional<int> memoryPressureLevel;
        Network::NetworkDetails network;
    };
    // The drive SMART answer behind a volume's device name.
    struct DriveAnswer {
        QString volumeName;
        std::optional<std::uint8_t> criticalWarning; // none: the drive did not answer
        std::optional<qint64> availableSpare;
        std::optional<qint64> availableSpareThreshold;
        std::optional<qint64> mediaErrors;
    };
    struct Sources {
        std::function<Published()> published;
        // Run on the health queue. The stop is asked between the items of a
        // long area and ends the programs it runs.
        std::function<std::optional<Battery::BatteryInfo>()> battery;
        std::function<QList<Disks::Disk>()> volumes;
        std::function<QList<DriveAnswer>(const QList<Disks::Disk>& volumes, Base::RunStop& stop)> drives;
        std::function<QList<StartupItem>(Base::RunStop& stop)> startupItems; // with their packages filled in
        std::function<QDateTime()> now;
    };

    explicit HealthCheck(Sources sources, QObject* parent = nullptr);
    ~HealthCheck() override;

    // Starts a run unless one is under way.
    void run() override;
    bool isRunning() const override { return m_isRunning; }
    const std::optional<HealthReport>& report() const { return m_report; }
    std::optional<int> reviewableCount() const override;
    void watch(QObject* receiver, std::function<void()> changed) const override;

    // The findings, each from its readings alone.
    static HealthFinding battery(const std::optional<Battery::BatteryInfo>& info);
    static HealthFinding diskHealth(const QList<DriveAnswer>& drives);
    static HealthFinding storage(const QList<Disks::Disk>& volumes, const QList<Core::Threshold>& thresholds);
    static HealthFinding memoryFinding(std::optional<int> level);
    static HealthFinding network(const Network::NetworkDetails& details);
    static HealthFinding vpn(const QList<Network::VPNConnection>& connections,
                             const std::optional<QString>& unavailable = std::nullopt);
    static HealthFinding sensors(const std::optional<QList<Core::SensorReading>>& temperatures,
                                 const QList<Core::Threshold>& thresholds, bool reportsNoSensors = false);
    static HealthFinding startup(const QList<StartupItem>& items);
    static QList<HealthFinding> reclaimable(qint64 safeBytes);
    // A program in the system's own folders, links resolved.
    static bool isSystemProgram(const QString& path);

    // Everything a run finds, in order, from what was read; nothing once
    // `stop` came, which is asked before each area is read.
    static std::optional<QList<HealthFinding>> findings(const Published& published, const Sources& sources,
                                                        Base::RunStop& stop);

signals:
    void changed();

private:
    void publish(const HealthReport& report);

    Sources m_sources;
    std::optional<HealthReport> m_report;
    bool m_isRunning = false;
    std::shared_ptr<Base::RunStop> m_stop;
    // Last, so that a run under way ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_runs;
};

} // namespace Features::Alerts
