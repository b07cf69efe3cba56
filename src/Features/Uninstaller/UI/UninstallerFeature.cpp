#include "Features/Uninstaller/UI/UninstallerFeature.h"

#include "Features/Uninstaller/UI/TrashLeftoverSettingSection.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/Settings/Permissions/PermissionNote.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Core/Storage/DiskActivityEvent.h"
#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Uninstaller/AppFootprintMeasurer.h"
#include "Features/Uninstaller/AppFootprintService.h"
#include "Core/Applications/AppImageFile.h"
#include "Features/Uninstaller/AppUpdatesTab.h"
#include "Features/Uninstaller/TrashLeftoverCoordinator.h"
#include "Features/Uninstaller/UI/LeftoverOffer.h"
#include "Features/Uninstaller/UI/LeftoverReviewWindow.h"
#include "Features/Uninstaller/UninstallerSettings.h"
#include "Features/Uninstaller/InstalledAppReader.h"
#include "Features/Uninstaller/LeftoverScanner.h"
#include "Features/Uninstaller/UI/ApplicationsPageView.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/AppProcesses.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Shell/Contributions.h"
#include "Features/Uninstaller/UninstallCommandSource.h"
#include "Shell/MainWindow/MainWindowNavigation.h"
#include "Shell/Controls/ControlSwitches.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"
#include "Shell/Services/InstalledApps.h"
#include "Shell/Services/ServiceDirectory.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace Features::Uninstaller {

namespace {

LeftoverPlaces personsPlaces()
{
    return LeftoverPlaces::forHome(QDir::homePath(), QProcessEnvironment::systemEnvironment());
}

// Where this program keeps its data, settings and caches: no app claims them.
QStringList ownFolders()
{
    return {Base::ApplicationSupport::directory(), Base::ApplicationSupport::configurationDirectory(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

// Who an app in a watched folder or the Trash is, read on the watcher's queue.
std::optional<AppRemovalTracker::Identity> removedAppIdentity(Core::AppImageFile& appImages, const QString& path)
{
    const QFileInfo file(path);
    if (path.endsWith(QStringLiteral(".AppImage"))) {
        const auto contents = appImages.read(path);
        if (!contents || contents->id.isEmpty())
            return std::nullopt;
        return AppRemovalTracker::Identity{contents->id, contents->keys.name.isEmpty() ? file.completeBaseName() : contents->keys.name};
    }
    // A desktop entry's id is its name; its Name is read while it is there.
    QFile entry(path);
    const QString id = file.completeBaseName();
    const Core::DesktopEntryKeys keys = entry.open(QIODevice::ReadOnly) ? Core::DesktopEntryKeys::parse(entry.read(Core::DesktopEntryKeys::maxBytes)) : Core::DesktopEntryKeys{};
    return AppRemovalTracker::Identity{id, keys.name.isEmpty() ? id : keys.name};
}

} // namespace

UninstallerFeature::UninstallerFeature(Platform::Backends& platform, std::function<Storage::CleanupStage&()> stage,
                                       std::function<Core::DiskActivityLog&()> activityLog)
    : m_platform(platform)
    , m_stage(std::move(stage))
    , m_activityLog(std::move(activityLog))
    , m_updatesTab(std::make_unique<AppUpdatesTab>())
{
}

UninstallerFeature::~UninstallerFeature()
{
    m_leftovers.reset();
    if (m_footprints) {
        m_footprints->cancel();
        m_footprints->waitForWorkers();
    }
}

std::shared_ptr<const AppFootprintMeasurer> UninstallerFeature::measurer() const
{
    QMutexLocker locker(&m_measurerLock);
    return m_measurer;
}

QList<InstalledApp> UninstallerFeature::readApps()
{
    QMutexLocker reading(&m_readLock);
    InstalledAppReader::Reading read = m_reader->read();
    auto next = std::make_shared<AppFootprintMeasurer>(
        personsPlaces(), LeftoverScanner::claims(read.apps, m_ownFolders), m_isAllowed, std::move(read.facts));
    QMutexLocker locker(&m_measurerLock);
    m_measurer = std::move(next);
    return read.apps;
}

std::shared_ptr<const AppFootprintMeasurer> UninstallerFeature::listedMeasurer()
{
    // What an app may claim is known only from a list of the others.
    if (!measurer())
        readApps();
    return measurer();
}

QList<AppLeftover> UninstallerFeature::scanAndMeasure(const InstalledApp& app, bool listAfresh)
{
    if (listAfresh)
        readApps();
    const auto footprint = listedMeasurer()->measure(app);
    return footprint ? footprint->leftovers : QList<AppLeftover>{};
}

AppFootprintService& UninstallerFeature::footprints()
{
    if (!m_footprints) {
        service(); // which makes the reader
        m_footprints = std::make_unique<AppFootprintService>(
            [this](const InstalledApp& app, const std::function<bool()>& isCancelled) {
                return listedMeasurer()->measure(app, isCancelled);
            });
    }
    return *m_footprints;
}

UninstallerService& UninstallerFeature::service()
{
    if (m_service)
        return *m_service;
    const Platform::SystemCommands& commands = m_platform.system().systemCommands();
    m_reader = std::make_unique<InstalledAppReader>(m_platform.applications().catalogue(),
        InstalledAppReader::Commands{commands.path(Platform::SystemCommand::dpkgQuery), commands.path(Platform::SystemCommand::flatpak),
            commands.path(Platform::SystemCommand::snap)},
        QDir::homePath() + QStringLiteral("/Applications"));
    // A copy of the rules, read here on the GUI thread, serves the workers.
    m_isAllowed = [rules = m_stage().rules()](const QString& path) { return rules.isAllowed(path); };
    m_ownFolders = ownFolders();
    UninstallerService::Dependencies dependencies{
        [this] { return readApps(); },
        [this](const InstalledApp& app) { return scanAndMeasure(app, false); },
        [this](const InstalledApp& app) {
            return m_platform.applications().appProcesses().anyRuns(app.desktopID, app.owner == AppOwner::appImage ? app.path : QString());
        },
        m_platform.applications().runningApplications(),
        m_platform.applications().appQuit(),
        m_platform.storage().trash(),
    };
    m_service = std::make_unique<UninstallerService>(std::move(dependencies));
    return *m_service;
}

TrashLeftoverCoordinator& UninstallerFeature::leftovers()
{
    if (m_leftovers)
        return *m_leftovers;
    service(); // which makes the reader the scans list with
    const LeftoverPlaces places = personsPlaces();
    const QString appImageFolder = places.home + QStringLiteral("/Applications");
    Platform::ApplicationCatalogue& catalogue = m_platform.applications().catalogue();
    const QStringList entryFolders = catalogue.folders();
    m_removedAppImages = std::make_unique<Core::AppImageFile>();
    QList<AppRemovalTracker::Folder> folders{{appImageFolder, QStringLiteral(".AppImage")}};
    for (const QString& folder : entryFolders)
        folders.append({folder, QStringLiteral(".desktop")});
    const UI::WindowRoom room = m_windowRoom ? *m_windowRoom : UI::WindowRoom();
    m_offer = std::make_unique<LeftoverOffer>(m_platform.desktop().ownWindows(), room);
    m_reviewWindow = std::make_unique<LeftoverReviewWindow>(
        UninstallReviewView::Hooks{{}, {}, {}, [this](const QString& path) { m_platform.desktop().fileManager().reveal(path); }},
        room);
    TrashLeftoverCoordinator::Dependencies dependencies{
        places.dataHome + QStringLiteral("/Trash/files"),
        folders,
        [appImages = m_removedAppImages.get()](const QString& path) { return removedAppIdentity(*appImages, path); },
        [&catalogue, entryFolders, appImageFolder, appImages = m_removedAppImages.get()](const QString& id) {
            for (const QString& folder : entryFolders) {
                const QString entry = folder + QLatin1Char('/') + id + QStringLiteral(".desktop");
                if (QFileInfo::exists(entry) && catalogue.displayName(entry))
                    return true;
            }
            const QStringList images = InstalledAppReader::appImagesIn(appImageFolder);
            return std::any_of(images.cbegin(), images.cend(), [&](const QString& image) {
                const auto contents = appImages->read(image);
                return contents && contents->id == id;
            });
        },
        // The app is gone from the list: what it may claim is read from a new list of the others.
        [this](const InstalledApp& app) { return scanAndMeasure(app, true); },
        [this](const TrashLeftoverCoordinator::Offer& offer, std::function<void()> review) {
            m_offer->show(offer.app, offer.count, offer.bytes, std::move(review));
        },
        [this](const InstalledApp& app) {
            service().select(app, true);
            m_reviewWindow->show(service());
        },
    };
    m_leftovers = std::make_unique<TrashLeftoverCoordinator>(std::move(dependencies));
    return *m_leftovers;
}

void UninstallerFeature::reconcileLeftovers(bool offersOnTrash)
{
    if (offersOnTrash)
        leftovers().start();
    else if (m_leftovers)
        m_leftovers->stop();
}

void UninstallerFeature::install(UI::FeatureContext& context)
{
    m_windowRoom = &context.windowRoom;
    m_commandRows = std::make_unique<UninstallCommandSource>(UninstallCommandSource::Parts{
        // The installed apps, which the typed "uninstall" rows search.
        .apps = [apps = Shell::ServiceRef<Shell::InstalledApps>(context.services)] {
            return apps ? apps->apps() : QList<Core::LaunchableApp>{};
        },
        .isSystemOwned = [this](const Core::LaunchableApp& app) {
            // The listing's owner where the page has read it; else where its entry lies.
            if (m_service && app.desktopID) {
                for (const InstalledApp& listed : m_service->apps())
                    if (listed.desktopID == *app.desktopID)
                        return listed.owner == AppOwner::package;
            }
            return UninstallCommandSource::isSystemEntry(app.url.toLocalFile());
        },
        .review = [this, &mainWindow = context.mainWindow](const Core::LaunchableApp& app) {
            InstalledApp chosen;
            chosen.desktopID = *app.desktopID;
            chosen.name = app.name;
            chosen.path = app.url.toLocalFile();
            for (const InstalledApp& listed : service().apps())
                if (listed.desktopID == chosen.desktopID)
                    chosen = listed;
            service().select(chosen, false);
            mainWindow.navigation().setApplicationsTab(Shell::ApplicationsTab::apps);
            mainWindow.show(Shell::MainDestination::applications);
        },
    });
    context.contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedSystemCommand, m_commandRows.get()});
    Core::SettingsRules& rules = context.defaults.rules();
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("uninstaller"), UninstallerSettings::declarations()});
    context.contributions.add(Shell::Contributions::FollowUp{Shell::FeatureLauncher::FollowUp::trashLeftovers,
        [this, &rules](const QSet<Shell::BackgroundService>&) { reconcileLeftovers(rules.read(UninstallerSettings::offersOnTrash)); }});
    context.contributions.add(Shell::Contributions::Control{QStringLiteral("files"), 1, [&rules, &launcher = context.launcher] {
        return QList<Shell::Control>{Shell::ControlSwitches::settings(
            {QStringLiteral("files.leftovers"), QStringLiteral("Offer to remove what a deleted app left"),
                QStringLiteral("Watches for apps moved to the Trash and offers to review the files they left in your home folder."),
                QStringLiteral("trash.square"), true},
            {rules, UninstallerSettings::offersOnTrash, [&launcher](bool) { launcher.reconcile(); }})};
    }});

    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::disks,
        .position = 10,
        .labels = TrashLeftoverSettingSection::labels(),
        .make = [this, &rules, &launcher = context.launcher,
                 opening = UI::PermissionNote::opening(context.settingsWindow)]() -> QWidget* {
            return new TrashLeftoverSettingSection({.rules = rules,
                                                    .reconcile = [&launcher] { launcher.reconcile(); },
                                                    .canReadTrash = [this] { return leftovers().canReadTrash(); },
                                                    .openPermissions = opening});
        },
    });

    Shell::Contributions::Page page{Shell::MainDestination::applications};
    page.make = [this, &mainWindow = context.mainWindow, &contributions = context.contributions] {
        Platform::RunningApplications& running = m_platform.applications().runningApplications();
        AppsListView::Environment environment{
            service(),
            footprints(),
            m_stage(),
            [this](const Core::DiskActivityEvent& event) { m_activityLog().record(event); },
            [this](const QString& path) { m_platform.desktop().fileManager().reveal(path); },
            [&running](const InstalledApp& app) {
                const QList<Platform::RunningApplication> all = running.applications();
                return std::any_of(all.cbegin(), all.cend(),
                    [&app](const Platform::RunningApplication& each) { return UninstallerService::isInstanceOf(each, app); });
            },
        };
        // The cleanup stage's bar, which the storage pages bring.
        if (const QList<Shell::Contributions::PageCard> cards = contributions.pageCards(Shell::MainDestination::applications);
            !cards.isEmpty())
            environment.stageBar = [make = cards.first().make](QWidget*) { return make(); };
        auto* view = new ApplicationsPageView(std::move(environment), [] {
            const QString folder = personsPlaces().configHome + QStringLiteral("/autostart");
            QDir().mkpath(folder);
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        }, *m_updatesTab, mainWindow.navigation());
        m_page = view;
        return Shell::MainPage{view, view->toolbarItems()};
    };
    page.start = [this] {
        if (m_page)
            m_page->start();
    };
    page.cancel = [this] {
        if (AppFootprintService* measuring = footprintsIfMade())
            measuring->cancel();
    };
    context.contributions.add(page);
}

} // namespace Features::Uninstaller
