#include "Features/Alerts/UI/AlertsFeature.h"

#include "Base/Process/RunStop.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AccessoryAlertFeed.h"
#include "Features/Alerts/AlertControls.h"
#include "Features/Alerts/AlertCoordinator.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Alerts/AlertSettingsRows.h"
#include "Features/Alerts/AlertsSettings.h"
#include "Features/Alerts/Health/HealthCheck.h"
#include "Features/Alerts/Startup/StartupItemReader.h"
#include "Features/Alerts/UI/AlertsSettingsView.h"
#include "Features/Alerts/UI/HealthCheckView.h"
#include "Features/Battery/BatteryReading.h"
#include "Features/Bluetooth/BluetoothBatteryReader.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Disks/SMARTReader.h"
#include "Features/Disks/VolumeReader.h"
#include "Features/Network/NetworkDetailsReader.h"
#include "Features/Network/VPNService.h"
#include "Features/Storage/Cleanup/DiskCategories.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Platform/Applications/PackageOwners.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/Hardware/SystemStatistics.h"
#include "Platform/Storage/MountedVolumes.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "Shell/Services/HealthChecking.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Kit/FileActions.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <chrono>

namespace Features::Alerts {

namespace {

constexpr double alertSamplerInterval = 15; // seconds

double monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::optional<int> memoryPressureLevel(Platform::SystemStatistics& statistics)
{
    const auto memory = statistics.memory();
    if (!memory)
        return std::nullopt;
    return int(memory->pressure);
}

// What the last storage scan found that rebuilds itself: caches, logs and
// build data.
qint64 safeReclaimableBytes(const Storage::StorageService* storage)
{
    if (!storage)
        return 0;
    const auto categories = Storage::DiskCategories::build({storage->items(), storage->artifacts(), storage->downloads(),
                                                             storage->orphans(), storage->largeOldFiles()});
    qint64 total = 0;
    for (const Storage::DiskCategory& category : categories) {
        if (category.kind != Storage::DiskCategoryKind::caches && category.kind != Storage::DiskCategoryKind::logs
            && category.kind != Storage::DiskCategoryKind::xcodeBuildData)
            continue;
        for (const Storage::DiskCandidate& candidate : category.candidates)
            total += candidate.bytes;
    }
    return total;
}

QList<HealthCheck::DriveAnswer> driveAnswers(Platform::Backends& platform, const QList<Disks::Disk>& volumes,
                                             const Base::RunStop& stop)
{
    QList<HealthCheck::DriveAnswer> answers;
    for (const Disks::Disk& volume : volumes) {
        if (stop.isStopped())
            break;
        HealthCheck::DriveAnswer answer;
        answer.volumeName = volume.name;
        if (const auto health = Disks::SMARTReader::health(platform.storage().blockDevices(),
                                                           platform.hardware().driveSMART(), volume.id)) {
            answer.criticalWarning = health->criticalWarning;
            answer.availableSpare = health->availableSpare;
            answer.availableSpareThreshold = health->availableSpareThreshold;
            answer.mediaErrors = health->mediaErrors;
        }
        answers.append(answer);
    }
    return answers;
}

QList<StartupItem> startupItemsWithPackages(const QString& systemctl, Platform::PackageOwners& packages, Base::RunStop& stop)
{
    QList<StartupItem> items = StartupItemReader::all(StartupItemReader::standard(systemctl), &stop);
    QStringList programs;
    for (const StartupItem& item : std::as_const(items)) {
        if (item.detail && item.detail->startsWith(u'/'))
            programs.append(*item.detail);
    }
    const auto owners = packages.owners(programs, &stop);
    for (StartupItem& item : items) {
        if (item.detail)
            item.developer = owners.value(*item.detail);
    }
    return items;
}

// The person's autostart folder, made private if it was missing, in the file manager.
void openAutostartFolder(UI::HUD& hud)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/autostart");
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    UI::FileActions::open(folder, hud);
}

} // namespace

AlertsFeature::AlertsFeature(Platform::Backends& platform, Core::SharedTick& tick, Core::Defaults& defaults,
                             Sources sources)
    : m_platform(platform)
    , m_sources(std::move(sources))
    , m_packages(std::make_unique<Platform::PackageOwners>(
          platform.system().systemCommands().path(Platform::SystemCommand::dpkgQuery)))
    , m_alerts(std::make_unique<AlertService>(defaults.rules(), platform.desktop().notifier(), monotonicSeconds))
{
    m_accessories = std::make_unique<AccessoryAlertFeed>(
        *m_alerts, m_sources.bluetooth, [&accessories = platform.devices().bluetoothAccessories()] {
            return Bluetooth::BluetoothBatteryReader::read(accessories, QString());
        });
    AlertCoordinator::Sources sampled{
        [&supplies = platform.devices().powerSupplies()]() -> std::optional<AlertSampleReadings::Battery> {
            const auto info = Battery::BatteryReading::read(supplies);
            if (!info)
                return std::nullopt;
            return AlertSampleReadings::Battery{double(info->percentage),
                                                info->powerSource == Battery::BatteryInfo::PowerSource::adapter};
        },
        [&volumes = platform.storage().mountedVolumes()] { return Disks::VolumeReader::disksFrom(volumes.current()); },
        [&monitor = m_sources.monitor]() -> std::optional<double> {
            if (monitor.cpuHistory().isEmpty())
                return std::nullopt;
            return monitor.cpuHistory().last();
        },
        [&statistics = platform.hardware().systemStatistics()] { return memoryPressureLevel(statistics); },
        [&sensors = m_sources.sensors] { return sensors.temperatures(); },
        monotonicSeconds,
    };
    m_coordinator = std::make_unique<AlertCoordinator>(tick, *m_alerts, *m_accessories, std::move(sampled));

    HealthCheck::Sources checked{
        [this] {
            HealthCheck::Published published;
            published.thresholds = m_alerts->thresholds();
            if (m_sources.sensors.isAvailable())
                published.temperatures = m_sources.sensors.temperatures();
            published.reportsNoSensors = m_sources.sensors.reportsNoSensors();
            // The list of the last answer; the refresh updates every view of it.
            published.vpn = m_sources.vpn.connections();
            published.vpnUnavailable = m_sources.vpn.unavailableReason();
            m_sources.vpn.refresh();
            published.safeReclaimableBytes = safeReclaimableBytes(m_sources.storage ? m_sources.storage() : nullptr);
            published.memoryPressureLevel = memoryPressureLevel(m_platform.hardware().systemStatistics());
            published.network = Network::NetworkDetailsReader::current(m_platform.network(), false);
            return published;
        },
        [&supplies = platform.devices().powerSupplies()] { return Battery::BatteryReading::read(supplies); },
        [&volumes = platform.storage().mountedVolumes()] { return Disks::VolumeReader::disksFrom(volumes.current()); },
        [&platform](const QList<Disks::Disk>& volumes, Base::RunStop& stop) { return driveAnswers(platform, volumes, stop); },
        [systemctl = platform.system().systemCommands().path(Platform::SystemCommand::systemctl),
         &packages = *m_packages](Base::RunStop& stop) { return startupItemsWithPackages(systemctl, packages, stop); },
        [] { return QDateTime::currentDateTime(); },
    };
    m_health = std::make_unique<HealthCheck>(std::move(checked));
}

AlertsFeature::~AlertsFeature() = default;

// A threshold this computer cannot measure says why rather than that it is
// not measured now: no battery (read once, off the GUI thread), no sensors
// (once the sensors were tried).
void AlertsFeature::sayWhatThisComputerLacks()
{
    if (!m_presence)
        m_presence = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.alerts.presence"));
    m_presence->run([&supplies = m_platform.devices().powerSupplies()] { return Battery::BatteryReading::read(supplies).has_value(); },
                    [&alerts = *m_alerts](bool hasBattery) {
                        alerts.setAbsence(QStringLiteral("battery.low"),
                                          hasBattery ? std::nullopt : std::optional(AlertSettingsRows::noBattery));
                    });
    const auto sensorsKnown = [&alerts = *m_alerts, &sensors = m_sources.sensors] {
        alerts.setAbsence(QStringLiteral("temperature.high"),
                          sensors.reportsNoSensors() ? std::optional(AlertSettingsRows::noSensors) : std::nullopt);
    };
    sensorsKnown();
    QObject::connect(&m_sources.sensors, &Core::SensorService::changed, m_alerts.get(), sensorsKnown);
}

void AlertsFeature::install(UI::FeatureContext& context)
{
    AlertCoordinator& coordinator = *m_coordinator;
    m_alerts->setNotTaken([&hud = context.hud](const QString& title, const QString& body) {
        hud.show(title + QStringLiteral(": ") + body, QStringLiteral("bell"), UI::HUD::errorTint);
    });
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("alerts"), AlertsSettings::declarations()});
    // The monitors the enabled thresholds read are kept running.
    context.contributions.add(Shell::Contributions::DemandInput{[&alerts = *m_alerts](Shell::ServiceDemandInputs& inputs) {
        for (const Core::Threshold& threshold : alerts.thresholds()) {
            if (threshold.isEnabled)
                inputs.enabledThresholds.insert(threshold.id);
        }
    }});
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startAlertSampler, [this, &coordinator] {
        coordinator.start(alertSamplerInterval);
        sayWhatThisComputerLacks();
    }});
    context.contributions.add(
        Shell::Contributions::Teardown{Shell::TeardownStep::stopAlertsAndReadoutTimer, [&coordinator] { coordinator.stop(); }});
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("alerts"), 0,
        [&alerts = *m_alerts, &launcher = context.launcher] {
            return AlertControls::make(alerts, [&launcher] { launcher.reconcile(); });
        }});

    // Below the thresholds the recent-notifications section follows.
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::alerts,
        .rawValue = QStringLiteral("Alerts"),
        .navigationTitle = QStringLiteral("Notifications"),
        .symbol = QStringLiteral("bell"),
        .tint = Core::Tint::red,
        .group = Shell::SettingsPaneGroup::system,
        .position = 2,
        .make = [&alerts = *m_alerts, &launcher = context.launcher]() -> QWidget* {
            return new AlertsSettingsView(alerts, [&launcher] { launcher.reconcile(); });
        },
        .synonyms = {QStringLiteral("notifications"), QStringLiteral("alerts"), QStringLiteral("banners"),
                     QStringLiteral("recent notifications"), QStringLiteral("mirror notifications"),
                     QStringLiteral("thresholds"), QStringLiteral("battery low"), QStringLiteral("disk space"),
                     QStringLiteral("memory pressure"), QStringLiteral("cpu"), QStringLiteral("temperature"),
                     QStringLiteral("warn"), QStringLiteral("bluetooth"), QStringLiteral("accessory battery"),
                     QStringLiteral("accessory alert"), QStringLiteral("airpods")},
        .labels = {QStringLiteral("Send a Test"), QStringLiteral("Warn at"), QStringLiteral("For")},
    });

    HealthCheck& check = *m_health;
    context.services.provide<Shell::HealthChecking>(check);
    HealthCheckView::OpenRemedy open = [openMainWindow = context.openMainWindow, openSettings = context.openSettings,
                                        &hud = context.hud](HealthFinding::Remedy remedy) {
        switch (remedy) {
        case HealthFinding::Remedy::none: return;
        case HealthFinding::Remedy::openCleanup: openMainWindow(Shell::MainDestination::storage); return;
        case HealthFinding::Remedy::openProcesses: openMainWindow(Shell::MainDestination::processes); return;
        case HealthFinding::Remedy::openSettings: openSettings(std::nullopt); return;
        case HealthFinding::Remedy::openLoginItems: openAutostartFolder(hud); return;
        }
    };
    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::health,
        [&check, open] {
            auto* view = new HealthCheckView(check, open);
            return Shell::MainPage{view, {view->toolbarButton()}};
        },
        [&check] { check.run(); },
    });
}

} // namespace Features::Alerts
