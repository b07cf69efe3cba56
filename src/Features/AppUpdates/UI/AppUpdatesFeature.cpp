#include "Features/AppUpdates/UI/AppUpdatesFeature.h"

#include "Features/AppUpdates/AppUpdateDownloader.h"
#include "Features/AppUpdates/AppUpdateListing.h"
#include "Features/AppUpdates/AppUpdateService.h"
#include "Features/AppUpdates/FileDigests.h"
#include "Features/AppUpdates/SystemUpdatesReader.h"
#include "Features/AppUpdates/UI/AppUpdatesView.h"
#include "Features/Uninstaller/AppUpdatesTab.h"
#include "Features/Uninstaller/InstalledAppReader.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "Shell/Lifecycle/LaunchStep.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Shell/Services/CaskUpgrades.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>

namespace Features::AppUpdates {

AppUpdatesFeature::AppUpdatesFeature(Platform::Backends& platform, Uninstaller::AppUpdatesTab& tab)
    : m_platform(platform)
    , m_tab(tab)
    , m_digests(std::make_unique<FileDigests>())
    , m_downloader(std::make_unique<AppUpdateDownloader>())
{
    const Platform::SystemCommands& commands = platform.system().systemCommands();
    using Platform::SystemCommand;
    m_reader = std::make_unique<Uninstaller::InstalledAppReader>(platform.applications().catalogue(),
        Uninstaller::InstalledAppReader::Commands{commands.path(SystemCommand::dpkgQuery), commands.path(SystemCommand::flatpak),
            commands.path(SystemCommand::snap)},
        QDir::homePath() + QStringLiteral("/Applications"));
    m_system = std::make_unique<SystemUpdatesReader>(SystemUpdatesReader::Commands{
        commands.path(SystemCommand::apt), commands.path(SystemCommand::flatpak), commands.path(SystemCommand::snap)});
    m_service = std::make_unique<AppUpdateService>(
        AppUpdateService::Sources{
            [&reader = *m_reader] {
                Uninstaller::InstalledAppReader::Reading reading = reader.read();
                return AppUpdateListing::from(reading.apps,
                    {reading.facts.versions, reading.facts.packages, reading.facts.updateInformation});
            },
            [&system = *m_system](const QSet<SoftwareManager>& managers) { return system.read(managers); },
            [&digests = *m_digests](const QString& path) { return digests.sha1(path); },
        },
        *m_downloader);
    QObject::connect(m_service.get(), &AppUpdateService::changed, &m_tab, [this] {
        if (m_service->lastChecked() && !m_service->isChecking())
            m_tab.setResults(*m_service->lastChecked(), m_service->updates().size());
    });
}

AppUpdatesFeature::~AppUpdatesFeature()
{
    m_tab.setView({});
}

void AppUpdatesFeature::install(UI::FeatureContext& context)
{
    AppUpdateService& service = *m_service;
    UI::MainWindowController& mainWindow = context.mainWindow;
    const Shell::ServiceRef<Shell::CaskUpgrades> casks(context.services);
    m_tab.setView([&service, &mainWindow, casks, this](QWidget* parent) -> QWidget* {
        return new AppUpdatesView(service,
            {
                [&mainWindow, casks](const QString& token) {
                    // Refused while another brew command runs; the page shows either way.
                    if (casks)
                        casks->upgrade(token);
                    mainWindow.show(Shell::MainDestination::homebrew);
                },
                [this](const QString& address) { m_platform.desktop().addressOpener().open(address); },
            },
            parent);
    });
    // Casks are macOS's alone: brew lists none here, but the step reads them
    // where brew gives any.
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::giveAppUpdatesCasks, [&service, casks] {
        if (!casks)
            return;
        service.setCasks([&upgrades = *casks.get()] {
            QList<CaskApp> apps;
            for (const Shell::CaskUpgrades::Cask& cask : upgrades.installedCasks())
                apps.append({cask.token, cask.appNames, cask.available});
            return apps;
        });
    }});
    context.contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.appUpdates"), [&service, &mainWindow] {
        mainWindow.navigation().setApplicationsTab(Shell::ApplicationsTab::updates);
        mainWindow.show(Shell::MainDestination::applications);
        service.check();
    }});
    // The check runs once the Updates tab shows.
    m_navigationRow = std::make_unique<Shell::PaletteRowsSource>([&service, &mainWindow] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("window.appUpdates"),
            .title = QStringLiteral("Check for app updates"),
            .symbol = QStringLiteral("arrow.down.app"),
            .group = QString::fromLatin1(Shell::PaletteGroup::ownWindows),
            .run = [&service, &mainWindow] {
                mainWindow.navigation().setApplicationsTab(Shell::ApplicationsTab::updates);
                mainWindow.show(Shell::MainDestination::applications);
                service.check();
            },
            .keywords = {"update", "updates", "upgrade", "outdated", "new version", "software centre", "open",
                         "window"},
        }};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::navigation, m_navigationRow.get()});
}

} // namespace Features::AppUpdates
