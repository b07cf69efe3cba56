#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Features/SystemMonitor/UI/SystemSettingsPane.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/Settings/Permissions/PermissionNote.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Features/Battery/BatteryReading.h"
#include "Features/Disks/SMARTReader.h"
#include "Features/Disks/VolumeReader.h"
#include "Features/Network/PrimaryInterface.h"
#include "Core/Readings/Machine/MachineFacts.h"
#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Features/SystemMonitor/Page/SystemPageActivity.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Section/SystemHomeTile.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "Features/SystemMonitor/UI/SystemPageView.h"
#include "Features/SystemMonitor/UI/SystemSectionView.h"
#include "Platform/Backends.h"
#include "Platform/Devices/DevicesBackends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Features/SystemMonitor/SensorsControl.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "Shell/Services/BusiestProcesses.h"
#include "Shell/Services/HealthChecking.h"
#include "Shell/Services/ListeningPorts.h"
#include "Shell/Services/PortStopping.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/WifiNamePermission.h"

#include <unistd.h>

namespace Features::SystemMonitor {

namespace {

constexpr double monitorSampleInterval = 2;
constexpr double pageReadingsInterval = 5;

// The battery on the GUI thread, the rest on the readings' queue, each
// facility fetched where it is used.
MonitorReadings::Sources pageReadingSources(Platform::Backends& platform)
{
    return {
        [&devices = platform.devices()] { return Battery::BatteryReading::read(devices.powerSupplies()); },
        [&storage = platform.storage()] { return Disks::VolumeReader::disksFrom(storage.mountedVolumes().current()); },
        [&storage = platform.storage(), &smart = platform.hardware().driveSMART()](const QString& deviceName) {
            return Disks::SMARTReader::health(storage.blockDevices(), smart, deviceName);
        },
        [&network = platform.network()]() -> std::optional<Network::InterfaceKind> {
            const std::optional<QString> name = Network::PrimaryInterface::current(network.routes());
            if (!name)
                return std::nullopt;
            return Network::InterfaceKinds::of(*name, network.interfaces());
        },
    };
}

} // namespace

SystemMonitorFeature::SystemMonitorFeature(Platform::Backends& platform, Core::CoreServices& core,
                                           const Battery::BatteryService& battery, Network::NetworkMonitor& network)
    : m_platform(platform)
    , m_battery(battery)
    , m_network(network)
    , m_monitor(core.systemMonitor())
    , m_sensors(core.sensors())
{
    m_pageActivity = std::make_unique<SystemPageActivity>(SystemPageActivity::Hooks{
        [this] { return m_readings && m_readings->isRunning(); },
        [this] { readings().start(pageReadingsInterval); },
        [this] {
            if (m_readings)
                m_readings->stop();
        },
        [this](bool inView) {
            if (!m_contributions)
                return;
            for (const Shell::Contributions::PageCard& card : m_contributions->pageCards(Shell::MainDestination::system)) {
                if (card.inView)
                    card.inView(inView);
            }
        },
    });
}

SystemMonitorFeature::~SystemMonitorFeature() = default;

QList<std::function<QWidget*()>> SystemMonitorFeature::addedCards() const
{
    QList<std::function<QWidget*()>> cards;
    if (m_contributions) {
        for (const Shell::Contributions::PageCard& card : m_contributions->pageCards(Shell::MainDestination::system))
            cards.append(card.make);
    }
    return cards;
}

MonitorReadings& SystemMonitorFeature::readings()
{
    if (!m_readings) {
        MonitorReadings::Sources sources = pageReadingSources(m_platform);
        // Made when the page first shows, after every module is installed.
        if (const Shell::ListeningPorts* ports = m_listeningPorts ? m_listeningPorts->get() : nullptr) {
            sources.ports = [ports] { return ports->read(); };
            sources.firstEphemeralPort = [ports] { return ports->firstEphemeralPort(); };
        }
        if (Shell::PortStopping* stopping = m_portStopping ? m_portStopping->get() : nullptr)
            sources.stopPort = [stopping](const Shell::ListeningPorts::Port& port) { stopping->stopProgram(port); };
        m_readings = std::make_unique<MonitorReadings>(std::move(sources),
                                                       Core::MachineFacts::from(m_platform.system().machineIdentity()));
    }
    return *m_readings;
}

void SystemMonitorFeature::install(UI::FeatureContext& context)
{
    m_contributions = &context.contributions;
    m_listeningPorts.emplace(context.services);
    m_portStopping.emplace(context.services);
    m_healthCheck.emplace(context.services);
    const Shell::ServiceRef<Shell::BusiestProcesses> processes(context.services);
    // The card of what strains the system is the one the process list adds
    // to the section; it makes nothing while nothing strains it.
    const auto strainCard = [&contributions = context.contributions]() -> QWidget* {
        for (const Shell::Contributions::SectionCard& card : contributions.sectionCards(Core::PanelSection::system))
            if (QWidget* made = card.make ? card.make() : nullptr)
                return made;
        return nullptr;
    };
    Core::SystemMonitor& monitor = m_monitor;
    Core::SensorService& sensors = m_sensors;
    Core::SettingsRules& rules = context.defaults.rules();
    context.contributions.add(
        Shell::Contributions::Settings{QStringLiteral("systemMonitor"), SystemMonitorSettings::declarations()});
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::network,
        .rawValue = QStringLiteral("Network"),
        .navigationTitle = QStringLiteral("System"),
        .symbol = QStringLiteral("gauge.with.dots.needle.33percent"),
        .tint = Core::Tint::green,
        .group = Shell::SettingsPaneGroup::system,
        .position = 1,
        .make = [this, &rules, &launcher = context.launcher,
                 wifiNames = Shell::ServiceRef<Shell::WifiNamePermission>(context.services),
                 opening = UI::PermissionNote::opening(context.settingsWindow)]() -> QWidget* {
            return new SystemSettingsPane({.rules = rules,
                                           .sensors = m_sensors,
                                           .network = m_network,
                                           .reconcile = [&launcher] { launcher.reconcile(); },
                                           .wifiNameAllowed = [wifiNames] {
                                               return wifiNames
                                                      && wifiNames->state() == Shell::WifiNamePermission::State::allowed;
                                           },
                                           .openPermissions = opening});
        },
        .synonyms = {QStringLiteral("network"), QStringLiteral("network throughput"), QStringLiteral("monitoring"),
                     QStringLiteral("sample every"), QStringLiteral("sensors"), QStringLiteral("temperature"),
                     QStringLiteral("fans"), QStringLiteral("speed test")},
        .labels = SystemSettingsPane::labels(),
    });
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::systemMonitor,
        Shell::FeatureLauncher::Control{
            [&monitor] { return monitor.isRunning(); },
            [&monitor] { monitor.start(monitorSampleInterval); },
            [&monitor] { monitor.stop(); },
            {},
        },
    });
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::sensors,
        Shell::FeatureLauncher::Control{
            [&sensors] { return sensors.isRunning(); },
            [&sensors, &rules] { sensors.start(rules.read(SystemMonitorSettings::sensorsPollInterval)); },
            [&sensors] { sensors.stop(); },
            {},
        },
        [&rules](Shell::ServiceDemandInputs& inputs) {
            inputs.sensorsEnabled = rules.read(SystemMonitorSettings::sensorsEnabled);
        },
    });
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 5,
        [&rules, &defaults = context.defaults, &contributions = context.contributions, &launcher = context.launcher] {
            return QList<Shell::Control>{SensorsControl::make(rules,
                                                              Shell::PanelSectionAvailability(defaults, contributions),
                                                              [&launcher] { launcher.reconcile(); })};
        }});
    context.contributions.add(Shell::Contributions::PresetSwitch{
        Shell::PresetControl::sensors,
        [&rules] { return rules.read(SystemMonitorSettings::sensorsEnabled); },
        [&rules, &launcher = context.launcher](bool on) {
            rules.write(SystemMonitorSettings::sensorsEnabled, on);
            launcher.reconcile();
        },
    });
    // The readings end here, before the Ports feature that serves their ports
    // goes: a read late on another service must not reach it after.
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [this, &monitor, &sensors] {
                                                                 monitor.stop();
                                                                 sensors.stop();
                                                                 if (m_readings)
                                                                     m_readings->end();
                                                             }});

    context.contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::system,
        .title = QStringLiteral("System"),
        .symbol = QStringLiteral("cpu"),
        .summary = QStringLiteral("CPU, memory, swap, sensors and what is working hardest"),
        .keywords = {"cpu", "memory", "ram", "gpu", "temperature", "fans", "sensors"},
        .page = Shell::MainDestination::system,
        .make = [&monitor, &battery = m_battery, &sensors, strainCard]() -> QWidget* {
            return new SystemSectionView(monitor, battery, sensors, SystemSectionView::Form::compact, strainCard);
        },
        .tile = [&monitor] { return SystemHomeTile::state(monitor.memory(), monitor.cpuUsage()); },
        .watchTile = [&monitor](QObject* receiver, std::function<void()> changed) {
            QObject::connect(&monitor, &Core::SystemMonitor::changed, receiver, changed);
        },
    });

    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::system,
        [this, &monitor, &sensors, &rules, &mainWindow = context.mainWindow, processes, strainCard] {
            SystemPageView::Sources sources{
                monitor,
                sensors,
                m_network,
                readings(),
                addedCards(),
                *m_pageActivity,
                [&rules] { return rules.read(SystemMonitorSettings::sensorsEnabled); },
                [&mainWindow] { mainWindow.show(Shell::MainDestination::health); },
                [&monitor, &battery = m_battery, &sensors, strainCard] {
                    return new SystemSectionView(monitor, battery, sensors, SystemSectionView::Form::wide, strainCard);
                },
                m_portStopping->get(),
                qint32(::getpid()),
                BatteryCard::ProcessFeed{
                    [processes] { return processes ? processes->draws() : std::nullopt; },
                    [processes](QObject* receiver, std::function<void()> changed) {
                        if (processes)
                            processes->watch(receiver, std::move(changed));
                    },
                },
                m_healthCheck->get(),
            };
            return Shell::MainPage{new SystemPageView(std::move(sources)), {}};
        },
        [&activity = *m_pageActivity] { activity.pageAppeared(); },
        [&activity = *m_pageActivity] { activity.pageDisappeared(); },
    });
}

} // namespace Features::SystemMonitor
