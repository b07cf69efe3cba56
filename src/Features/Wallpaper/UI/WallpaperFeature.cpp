#include "Features/Wallpaper/UI/WallpaperFeature.h"

#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Thumbnails/ThumbnailCache.h"
#include "Features/Wallpaper/UI/WallpaperGalleryWindowController.h"
#include "Features/Wallpaper/WallpaperGalleryService.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Features/Wallpaper/WallpaperShuffleControl.h"
#include "Features/Wallpaper/WallpaperThumbnails.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

namespace Features::Wallpaper {

WallpaperFeature::WallpaperFeature(Core::CoreServices& core, Core::Defaults& defaults)
    : m_service(std::make_unique<WallpaperGalleryService>(core.wallpaper(), defaults.rules()))
{
}

WallpaperFeature::~WallpaperFeature() = default;

Core::ThumbnailCache& WallpaperFeature::thumbnails()
{
    if (!m_thumbnails) {
        m_thumbnails = std::make_unique<Core::ThumbnailCache>(&WallpaperThumbnails::make, WallpaperThumbnails::cacheLimit);
    }
    return *m_thumbnails;
}

void WallpaperFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    WallpaperGalleryService& service = *m_service;
    m_window = std::make_unique<WallpaperGalleryWindowController>(
        service, [this]() -> Core::ThumbnailCache& { return thumbnails(); }, context.filePicker);
    contributions.add(Shell::Contributions::Settings{QStringLiteral("wallpaper"), WallpaperSettings::declarations()});
    contributions.add(Shell::Contributions::FollowUp{
        Shell::FeatureLauncher::FollowUp::wallpaperShuffle,
        [&service](const QSet<Shell::BackgroundService>&) { service.reconcileShuffle(); }});
    contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 11, [&service, &settings = context.defaults.rules()] {
            return QList<Shell::Control>{WallpaperShuffleControl::make(settings, service.folder().has_value(),
                                                                      [&service] { service.reconcileShuffle(); })};
        }});
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.wallpaper"), [this] { m_window->show(); }});
}

} // namespace Features::Wallpaper
