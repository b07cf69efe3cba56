#include "Features/Storage/UI/StorageFeature.h"

#include "Base/Threads/IdleThreads.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/Services/CoreServices.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Duplicates/DuplicateStager.h"
#include "Features/Storage/Scan/DesktopAppRegistry.h"
#include "Features/Storage/Scan/DiskVolumeSpace.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/LargeFileScanner.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Space/SpacePageModel.h"
#include "Features/Storage/Stage/CleanupRules.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/ActivityPageView.h"
#include "Features/Storage/UI/CleanupPageView.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/DuplicatesPageView.h"
#include "Features/Storage/UI/FindPageView.h"
#include "Features/Storage/UI/SpacePageView.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Search/SearchBackends.h"
#include "Platform/Storage/StorageBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Files/FilePreview.h"
#include "UI/FeatureContext.h"
#include "UI/MainWindow/RefreshToolbarButton.h"
#include "UI/Overlays/HUD.h"

#include <QDir>
#include <QPushButton>
#include <QThreadPool>

namespace Features::Storage {

StorageFeature::StorageFeature(Platform::Backends& platform)
    : m_platform(platform)
    , m_volumes(platform.storage().volumeInfo())
{
}

StorageFeature::~StorageFeature() = default;

Core::DiskActivityLog& StorageFeature::activityLog()
{
    if (!m_activityLog)
        m_activityLog = std::make_unique<Core::DiskActivityLog>(Core::DiskActivityLog::defaultFilePath());
    return *m_activityLog;
}

StorageService& StorageFeature::storage()
{
    if (!m_storage) {
        m_apps = std::make_unique<DesktopAppRegistry>(DesktopAppRegistry::defaultFolders(),
                                                      m_platform.applications().appProcesses());
        m_storage = std::make_unique<StorageService>(
            StorageService::systemEnvironment(activityLog(), m_volumes, *m_apps, m_platform.storage().cloneProbe(),
                                              m_platform.storage().blockDevices()));
    }
    return *m_storage;
}

CleanupStage& StorageFeature::stage()
{
    if (!m_stage) {
        // What a cleanup moved leaves the scans' lists, if there are any.
        const auto forget = [this](const QSet<QString>& paths) {
            if (m_storage)
                m_storage->forget(paths);
        };
        m_stage = std::make_unique<CleanupStage>(
            CleanupRules::forPerson(HomePlaces::current(), m_volumes),
            CleanupStage::personalEnvironment(m_platform.storage().trash(), activityLog(), forget));
    }
    return *m_stage;
}

DiskCleanupModel& StorageFeature::cleanupModel()
{
    if (!m_cleanupModel) {
        m_cleanupModel = std::make_unique<DiskCleanupModel>(&storage(), [&volumes = m_volumes] {
            return DiskVolumeSpace::read(QDir::homePath(), volumes);
        });
    }
    return *m_cleanupModel;
}

DuplicateStager& StorageFeature::stager()
{
    if (!m_stager)
        m_stager = std::make_unique<DuplicateStager>(QDir::homePath());
    return *m_stager;
}

SpacePageModel& StorageFeature::space()
{
    if (!m_space) {
        m_spacePool = std::make_unique<QThreadPool>();
        Base::giveBackIdleThreads(*m_spacePool);
        m_space = std::make_unique<SpacePageModel>(HomePlaces::current().home,
                                                    SpacePageModel::systemEnvironment(*m_spacePool, m_volumes));
    }
    return *m_space;
}

Shell::FilePreview& StorageFeature::filePreview(UI::HUD& hud)
{
    if (!m_filePreview) {
        m_filePreview = std::make_unique<Shell::FilePreview>(m_platform.desktop().filePreviewer());
        QObject::connect(m_filePreview.get(), &Shell::FilePreview::refused, m_filePreview.get(), [&hud](const QString& sentence) {
            hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
        });
    }
    return *m_filePreview;
}

void StorageFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    // The Applications page stages an app's caches: the stage's bar shows them there too.
    contributions.add(Shell::Contributions::PageCard{
        .page = Shell::MainDestination::applications,
        .make = [this]() -> QWidget* { return new CleanupStageBar(stage()); },
    });
    const auto reveal = [this](const QString& path) { m_platform.desktop().fileManager().reveal(path); };

    Shell::Contributions::Page cleanup{Shell::MainDestination::storage};
    cleanup.make = [this] {
        auto* page = new CleanupPageView(storage(), cleanupModel(), stage(), m_platform.desktop().fileManager());
        return Shell::MainPage{page, {page->toolbarItem()}};
    };
    // The first of the pages' long work to stop; nothing is made to stop it.
    cleanup.cancel = [this] {
        if (StorageService* service = storageIfMade())
            service->cancelScan();
    };
    contributions.add(cleanup);

    Shell::Contributions::Page activity{Shell::MainDestination::activity};
    activity.make = [this] {
        auto* page = new ActivityPageView(activityLog(), &storage());
        return Shell::MainPage{page, {page->forgetButton()}};
    };
    contributions.add(activity);

    Shell::Contributions::Page duplicates{Shell::MainDestination::duplicates};
    duplicates.make = [this, reveal] {
        auto* view = new DuplicatesPageView(storage(), stage(), stager(), m_volumes, reveal);
        view->scanButton()->show();
        return Shell::MainPage{view, {view->scanButton()}};
    };
    contributions.add(duplicates);

    Shell::Contributions::Page find{Shell::MainDestination::find};
    find.make = [this, &hud = context.hud, &core = context.core] {
        if (!m_wallpaperWork)
            m_wallpaperWork = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.storage.wallpaper"));
        const auto setWallpaper = [&work = *m_wallpaperWork, &wallpaper = core.wallpaper(), &hud](const QUrl& picture) {
            work.run([&wallpaper, picture, screens = wallpaper.screens()] { return wallpaper.set(picture, screens); },
                     [&hud](const Base::Result<void>& set) {
                         if (!set)
                             hud.show(set.error(), QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
                     });
        };
        FindPageView::Services services{
            {&m_platform.search().metadataSearch(), &Core::GatheringClock::system(), QDir::homePath(), nullptr, {}, {}, {}},
            &hud,
            &filePreview(hud),
            &m_platform.desktop().fileManager(),
            setWallpaper,
            [&pasteboard = m_platform.clipboard().pasteboard()](const QString& text) { pasteboard.writeText(text); }};
        return Shell::MainPage{new FindPageView(services, stage()), {}};
    };
    contributions.add(find);

    Shell::Contributions::Page spacePage{Shell::MainDestination::space};
    spacePage.make = [this, reveal] {
        const QString home = HomePlaces::current().home;
        SpaceInspector::Environment environment{
            home, [home, &volumes = m_volumes] { return LargeFileScanner::availableRoots(home, volumes); }, reveal, {}};
        auto* view = new SpacePageView(space(), stage(), environment);
        return Shell::MainPage{view, {view->modePicker(), view->refreshButton()}};
    };
    // Measures the folder shown if nothing is shown yet.
    spacePage.start = [this] { space().loadIfNeeded(); };
    spacePage.cancel = [this] {
        if (SpacePageModel* model = spaceIfMade())
            model->cancel();
    };
    contributions.add(spacePage);
}

} // namespace Features::Storage
