#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

#include <QString>

namespace Platform::Linux {

// Any other X11 desktop: xwallpaper draws the picture on each output's part
// of the root window. What was shown before cannot be read, so nothing is
// recorded and nothing can be put back. Any thread.
class XWallpaperBackend : public WallpaperBackend {
public:
    explicit XWallpaperBackend(QString tool);

    WallpaperScreens screens() const override;
    bool canSet() const override { return true; }
    std::optional<DesktopWallpaper> current(const WallpaperScreen&) override { return std::nullopt; }
    int set(const QString& path, const WallpaperScreens& screens) override;
    bool putBack(const DesktopWallpaper&, const WallpaperScreen&) override { return false; }
    void openSettings() override {}

private:
    QString m_tool;
};

} // namespace Platform::Linux
