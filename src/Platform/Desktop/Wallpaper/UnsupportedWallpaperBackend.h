#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

namespace Platform::Linux {

// A desktop that offers no way to set a picture: every screen refuses.
class UnsupportedWallpaperBackend : public WallpaperBackend {
public:
    WallpaperScreens screens() const override;
    bool canSet() const override { return false; }
    std::optional<DesktopWallpaper> current(const WallpaperScreen&) override { return std::nullopt; }
    int set(const QString&, const WallpaperScreens& screens) override { return int(screens.size()); }
    bool putBack(const DesktopWallpaper&, const WallpaperScreen&) override { return false; }
    void openSettings() override {}
};

} // namespace Platform::Linux
