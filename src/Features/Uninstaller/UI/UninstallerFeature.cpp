#include "Features/Uninstaller/UI/UninstallerFeature.h"

#include "Features/Storage/Activity/DiskActivityLog.h"
#include "Features/Storage/Activity/DiskActivityEvent.h"
#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Uninstaller/AppFootprintMeasurer.h"
#include "Features/Uninstaller/AppFootprintService.h"
#include "Features/Uninstaller/AppUpdatesTab.h"
#include "Features/Uninstaller/InstalledAppReader.h"
#include "Features/Uninstaller/LeftoverScanner.h"
#include "Features/Uninstaller/UI/ApplicationsQuarnView.h"
#include "Features/Uninstaller/UninstallerService.h"
#include "Platform/Applications/AppProcesses.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FileManager.h"
#include "Platform/Storage/StorageBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QDesktopServices>
#include <QDir>
#include <QMutexLocker>
#include <QProcessEnvironment>
#include <QUrl>

namespace Features::Uninstaller {

namespace {

LeftoverPlaces personsPlaces()
{
    return LeftoverPlaces::forHome(QDir::homePath(), QProcessEnvironment::systemEnvironment());
}

} // namespace

UninstallerFeature::UninstallerFeature(Platform::Backends& platform, StorageParts storage)
    : m_platform(platform)
    , m_storage(std::move(storage))
    , m_updatesTab(std::make_unique<AppUpdatesTab>())
{
}

UninstallerFeature::~UninstallerFeature()
{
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

AppFootprintService& UninstallerFeature::footprints()
{
    if (!m_footprints) {
        service(); // which makes the first measurer
        m_footprints = std::make_unique<AppFootprintService>(
            [measurer = measurer()](const InstalledApp& app, const std::function<bool()>& isCancelled) {
                return measurer->measure(app, isCancelled);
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
            commands.path(Platform::SystemCommand::snap), commands.path(Platform::SystemCommand::unsquashfs)},
        QDir::homePath() + QStringLiteral("/Applications"));
    // A copy of the rules, read here on the GUI thread, serves the workers.
    const LeftoverScanner::PathRule isAllowed = [rules = m_storage.stage().rules()](const QString& path) {
        return rules.isAllowed(path);
    };
    {
        QMutexLocker locker(&m_measurerLock);
        m_measurer = std::make_shared<AppFootprintMeasurer>(personsPlaces(), QSet<QString>{}, isAllowed, AppFootprintMeasurer::Facts{});
    }
    UninstallerService::Dependencies dependencies{
        [this, isAllowed] {
            InstalledAppReader::Reading reading = m_reader->read();
            auto next = std::make_shared<AppFootprintMeasurer>(personsPlaces(), LeftoverScanner::sharedNames(reading.apps),
                isAllowed, std::move(reading.facts));
            QMutexLocker locker(&m_measurerLock);
            m_measurer = std::move(next);
            return reading.apps;
        },
        [this](const InstalledApp& app) {
            const auto footprint = measurer()->measure(app);
            return footprint ? footprint->leftovers : QList<AppLeftover>{};
        },
        [this](const InstalledApp& app) {
            return m_platform.applications().appProcesses().anyRuns(app.bundleID, app.owner == AppOwner::appImage ? app.path : QString());
        },
        m_platform.applications().runningApplications(),
        m_platform.applications().appQuit(),
        m_platform.storage().trash(),
    };
    m_service = std::make_unique<UninstallerService>(std::move(dependencies));
    QObject::connect(m_service.get(), &UninstallerService::changed, m_service.get(), [this] { listingChanged(); });
    return *m_service;
}

void UninstallerFeature::listingChanged()
{
    // A new listing brings new facts and shared names to measure with.
    footprints().setMeasure([measurer = measurer()](const InstalledApp& app, const std::function<bool()>& isCancelled) {
        return measurer->measure(app, isCancelled);
    });
}

void UninstallerFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions::Page page{Shell::MainDestination::applications};
    page.make = [this, &mainWindow = context.mainWindow] {
        Platform::RunningApplications& running = m_platform.applications().runningApplications();
        AppsListView::Environment environment{
            service(),
            footprints(),
            m_storage.stage(),
            [this](const Storage::DiskActivityEvent& event) { m_storage.activityLog().record(event); },
            [this](const QString& path) { m_platform.desktop().fileManager().reveal(path); },
            [&running](const InstalledApp& app) {
                const QList<Platform::RunningApplication> all = running.applications();
                return std::any_of(all.cbegin(), all.cend(),
                    [&app](const Platform::RunningApplication& each) { return UninstallerService::isInstanceOf(each, app); });
            },
        };
        environment.stageBar = m_storage.stageBar;
        auto* view = new ApplicationsQuarnView(std::move(environment), [] {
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
