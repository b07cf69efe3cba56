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
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "UI/Overlays/HUD.h"
#include "UI/FeatureContext.h"

namespace Features::Wallpaper {

WallpaperFeature::WallpaperFeature(Core::CoreServices& core, Core::Defaults& defaults)
    : m_wallpaper(core.wallpaper())
    , m_service(std::make_unique<WallpaperGalleryService>(core.wallpaper(), defaults.rules()))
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
    contributions.add(Shell::Contributions::FileVerbs{Shell::FileVerbSlot::pictures,
                                                      [this](const QStringList& paths) { return verbs(paths); }});
    WallpaperGalleryService& service = *m_service;
    m_window = std::make_unique<WallpaperGalleryWindowController>(
        service, [this]() -> Core::ThumbnailCache& { return thumbnails(); }, context.filePicker, context.windowRoom);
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
    addPaletteRows(context);
}

void WallpaperFeature::addPaletteRows(UI::FeatureContext& context)
{
    WallpaperGalleryService& service = *m_service;
    m_runs = WallpaperPaletteRows::Runs{
        .restore = [&service](auto done) { service.restore(std::move(done)); },
        .set = [&service](const QString& path, auto done) { service.set(path, std::move(done)); },
        .showGallery = [this] { m_window->show(); },
        .shuffleOnce = [&service] { service.shuffleOnce(); },
        .openDesktopSettings = [&wallpaper = m_wallpaper] { wallpaper.openSettings(); },
        .overlay = [&hud = context.hud](const QString& text, const QString& symbol, bool isError) {
            hud.show(text, symbol, isError ? UI::HUD::errorTint : UI::HUD::primaryTint());
        },
    };
    m_restoreRow = std::make_unique<Shell::PaletteRowsSource>([this] {
        // Without a record the screens are not asked for.
        const Core::WallpaperService::RestoreSummary summary =
            m_wallpaper.hasRecord() ? m_wallpaper.restoreSummary(m_wallpaper.screens())
                                    : m_wallpaper.restoreSummary({});
        return Shell::PaletteSource::Rows{WallpaperPaletteRows::restoreRow(summary, m_runs)};
    });
    m_galleryRows = std::make_unique<Shell::PaletteRowsSource>(
        [this] { return WallpaperPaletteRows::galleryRows(m_service->folder(), m_runs); });
    context.contributions.add(
        Shell::Contributions::PaletteRows{Shell::PaletteSlot::cameraAndFileManager, m_restoreRow.get()});
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::smallAdditions, m_galleryRows.get()});
}

QList<Shell::ActionAlternate> WallpaperFeature::verbs(const QStringList& paths) const
{
    return WallpaperPaletteRows::verbs(paths, m_runs);
}

} // namespace Features::Wallpaper
