#include "Features/Disks/UI/DisksFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Disks/DiskPaletteRows.h"
#include "Features/Disks/DiskService.h"
#include "Features/Disks/DisksHomeTile.h"
#include "Features/Disks/DisksSettings.h"
#include "Features/Disks/UI/DisksSection.h"
#include "Features/Disks/UI/DisksSettingsSection.h"
#include "Platform/Backends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Settings/SettingsGroup.h"


namespace Features::Disks {

DisksFeature::DisksFeature(Platform::Backends& platform, Core::SharedTick& tick, StorageLookup storage)
    : m_service(std::make_unique<DiskService>(tick, platform.storage(), platform.hardware().driveSMART()))
    , m_storage(std::move(storage))
{
}

DisksFeature::~DisksFeature() = default;

void DisksFeature::install(UI::FeatureContext& context)
{
    DiskService& service = *m_service;
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("disks"), DisksSettings::declarations()});
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::disks,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service, &rules = context.defaults.rules()] { service.start(rules.read(DisksSettings::pollInterval)); },
            [&service] { service.stop(); },
            {},
        },
    });
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
    Shell::Contributions::PanelSection section{
        .section = Core::PanelSection::disks,
        .title = QStringLiteral("Disks"),
        .symbol = QStringLiteral("internaldrive"),
        .summary = QStringLiteral("Mounted volumes, throughput, health and reclaiming space"),
        .keywords = {"drives", "volumes", "eject", "storage"},
        .page = Shell::MainDestination::storage,
        .tile = [&service] { return DisksHomeTile::state(service.disks()); },
        .watchTile = [&service](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &DiskService::disksChanged, context, changed);
        },
    };
    section.makeLeading = [this, &service, &mainWindow = context.mainWindow](
                              std::function<void(std::optional<Shell::MainDestination>)> openMainWindow) -> QWidget* {
        return new DisksSection(service, DisksSection::Ways{
                                             .storage = m_storage,
                                             .openStorage = [openMainWindow] { openMainWindow(Shell::MainDestination::storage); },
                                             .chooseApp =
                                                 [&mainWindow] {
                                                     // The panel stays open.
                                                     mainWindow.navigation().setApplicationsTab(Shell::ApplicationsTab::apps);
                                                     mainWindow.show(Shell::MainDestination::applications);
                                                 },
                                         });
    };
    section.retiredSwitch = DisksSettings::enabled;
    context.contributions.add(std::move(section));

    // The pane shows the sections of the features that deal with files and
    // drives by position: disk images, the Trash's leftovers, recent files,
    // then this one.
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::disks,
        .rawValue = QStringLiteral("Disks"),
        .navigationTitle = QStringLiteral("Files and Disks"),
        .symbol = QStringLiteral("internaldrive"),
        .tint = Core::Tint::gray,
        .group = Shell::SettingsPaneGroup::system,
        .position = 0,
        .make = {},
        .synonyms = {QStringLiteral("mounted disks"), QStringLiteral("recent files"), QStringLiteral("downloads"),
                     QStringLiteral("screenshots"), QStringLiteral("disk sampling"), QStringLiteral("dmg"),
                     QStringLiteral("disk image"), QStringLiteral("install"), QStringLiteral("leftovers"),
                     QStringLiteral("trash"), QStringLiteral("removed app"), QStringLiteral("uninstall"),
                     QStringLiteral("smart"), QStringLiteral("health")},
        .labels = {},
    });
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::disks,
        .position = 30,
        .labels = DisksSettingsSection::labels(),
        .make = [&service, &rules = context.defaults.rules(), &launcher = context.launcher]() -> QWidget* {
            return DisksSettingsSection::make(rules, service, [&launcher] { launcher.reconcile(); });
        },
    });
    m_paletteRows = DiskPaletteRows::source(service);
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::disks, m_paletteRows.get()});
}

} // namespace Features::Disks
