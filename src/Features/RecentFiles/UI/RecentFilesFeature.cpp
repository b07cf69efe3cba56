#include "Features/RecentFiles/UI/RecentFilesFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/RecentFiles/DesktopThumbnails.h"
#include "Features/RecentFiles/DownloadsMonitor.h"
#include "Features/RecentFiles/FileIconCache.h"
#include "Features/RecentFiles/RecentFilesHomeTile.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Storage/StorageBackends.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

namespace Features::RecentFiles {

RecentFilesFeature::RecentFilesFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_marker(std::make_unique<ScreenCaptureMarker>())
    , m_service(std::make_unique<RecentFilesService>(defaults.rules(), platform.storage().fileOpeners(), *m_marker,
                                                     RecentFilesService::Dependencies{}))
{
}

RecentFilesFeature::~RecentFilesFeature() = default;

ThumbnailCache& RecentFilesFeature::thumbnails()
{
    if (!m_thumbnails)
        m_thumbnails = std::make_unique<ThumbnailCache>(
            [&thumbnailer = m_platform.desktop().thumbnailer()](const QString& path, const QDateTime& modifiedAt, QSize pixels) {
                return DesktopThumbnails::thumbnail(path, modifiedAt, pixels, &thumbnailer);
            });
    return *m_thumbnails;
}

FileIconCache& RecentFilesFeature::icons()
{
    if (!m_icons)
        m_icons = std::make_unique<FileIconCache>();
    return *m_icons;
}

DownloadsMonitor& RecentFilesFeature::downloads()
{
    if (!m_downloads)
        m_downloads = std::make_unique<DownloadsMonitor>(
            [&settings = m_defaults.rules()] { return DownloadsMonitor::defaultFolders(settings); });
    return *m_downloads;
}

void RecentFilesFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    RecentFilesService& service = *m_service;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("recentFiles"), RecentFilesSettings::declarations()});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::recentFiles,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] { service.start(); },
            [&service] { service.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
    contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::files,
        [this] { return new RecentFilesSection(*m_service, thumbnails(), icons()); },
        {},
        [&service] { return RecentFilesHomeTile::state(service.files()); },
        [&service](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &RecentFilesService::filesChanged, context, changed);
        },
    });
}

} // namespace Features::RecentFiles
