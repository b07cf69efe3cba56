#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

#include <QList>
#include <QString>

namespace Platform::Linux {

// KDE Plasma: plasma-apply-wallpaperimage shows a picture on every screen;
// what a screen shows is read from Plasma's applets file with kreadconfig5,
// group by group, for the desktop whose last screen is that screen. A
// slideshow counts as a folder. Any thread.
class PlasmaWallpaperBackend : public WallpaperBackend {
public:
    struct Tools {
        QString applyImage;
        QString readConfig;
    };
    // `appletsFile` empty: Plasma's own under the person's configuration folder.
    explicit PlasmaWallpaperBackend(Tools tools, QString appletsFile = {});

    WallpaperScreens screens() const override;
    bool canSet() const override { return true; }
    std::optional<DesktopWallpaper> current(const WallpaperScreen& screen) override;
    int set(const QString& path, const WallpaperScreens& screens) override;
    bool putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen& screen) override;
    void openSettings() override {}

    // The desktops ("containments") the file gives a wallpaper, by number,
    // in the file's order.
    static QStringList containmentsWithWallpaper(const QString& appletsText);

private:
    std::optional<QString> read(const QStringList& groups, const QString& key) const;

    Tools m_tools;
    QString m_appletsFile;
};

} // namespace Platform::Linux
