#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

#include <QString>
#include <QStringList>

namespace Platform::Linux {

// Xfce: each monitor's picture per workspace lives in the xfce4-desktop
// channel of xfconf, at /backdrop/screen0/monitor<output>/workspace<n>/
// last-image, read and written with xfconf-query. Any thread.
class XfceWallpaperBackend : public WallpaperBackend {
public:
    struct Tools {
        QString query;
        QString settings;
    };
    explicit XfceWallpaperBackend(Tools tools);

    WallpaperScreens screens() const override;
    bool canSet() const override { return true; }
    std::optional<DesktopWallpaper> current(const WallpaperScreen& screen) override;
    int set(const QString& path, const WallpaperScreens& screens) override;
    bool putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen& screen) override;
    void openSettings() override;

    // The output's picture properties among the channel's listed ones, in
    // workspace order; the first workspace's when none is listed yet.
    static QStringList imageProperties(const QString& listing, const QString& output);

private:
    QStringList properties(const QString& output) const;
    bool show(const QString& path, const WallpaperScreen& screen);

    Tools m_tools;
};

} // namespace Platform::Linux
