#pragma once

#include "Features/Wallpaper/WallpaperPaletteRows.h"

#include "Shell/FeatureModule.h"

#include <memory>

namespace Shell {
class PaletteSource;
}

namespace Core {
class ThumbnailCache;
class CoreServices;
class Defaults;
} // namespace Core

namespace UI {
struct FeatureContext;
}

namespace Features::Wallpaper {

class WallpaperGalleryService;
class WallpaperGalleryWindowController;

// The wallpaper gallery: owns its service over the shared wallpaper service
// and, made on first use, the previews and the "Wallpapers" window. Brings
// the shell its keys, the launcher's follow-up that starts or stops the
// shuffle, the shuffle's switch in the controls and the hub's place.
class WallpaperFeature : public Shell::FeatureModule {
public:
    WallpaperFeature(Core::CoreServices& core, Core::Defaults& defaults);
    ~WallpaperFeature() override;

    void install(UI::FeatureContext& context);

    WallpaperGalleryService& service() { return *m_service; }
    // Nothing before `install`.
    WallpaperGalleryWindowController* window() { return m_window.get(); }
    Core::ThumbnailCache& thumbnails();
    // "Set as Wallpaper" for the palette's verbs of one picture; none before `install`.
    QList<Shell::ActionAlternate> verbs(const QStringList& paths) const;

private:
    void addPaletteRows(UI::FeatureContext& context);

    Core::WallpaperService& m_wallpaper;
    std::unique_ptr<WallpaperGalleryService> m_service;
    std::unique_ptr<Core::ThumbnailCache> m_thumbnails;
    std::unique_ptr<WallpaperGalleryWindowController> m_window;
    WallpaperPaletteRows::Runs m_runs;
    std::unique_ptr<Shell::PaletteSource> m_restoreRow;
    std::unique_ptr<Shell::PaletteSource> m_galleryRows;
};

} // namespace Features::Wallpaper
