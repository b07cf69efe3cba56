#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

#include <QMutex>
#include <QString>

#include <memory>

namespace Platform::Linux {

// GNOME and the desktops built on its settings: one picture serves every
// screen, kept in org.gnome.desktop.background as a file URI for the light
// and the dark style; how it is scaled ("picture-options") is left alone.
// Written in this process through GSettings. Any thread.
class GnomeWallpaperBackend : public WallpaperBackend {
public:
    static const char* schemaId();
    // Whether the schema is installed where GSettings looks.
    static bool isAvailable();

    explicit GnomeWallpaperBackend(QString controlCentre = {});
    ~GnomeWallpaperBackend() override;

    WallpaperScreens screens() const override;
    bool canSet() const override;
    std::optional<DesktopWallpaper> current(const WallpaperScreen& screen) override;
    int set(const QString& path, const WallpaperScreens& screens) override;
    bool putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen& screen) override;
    void openSettings() override;

    // The keys a restore writes back.
    static const QString uriKey, darkUriKey, optionsKey;

private:
    struct Settings;
    // Made on first use; null when the schema is missing.
    Settings* settings();
    bool write(const QMap<QString, QString>& values);

    QString m_controlCentre;
    QMutex m_mutex;
    std::unique_ptr<Settings> m_settings;
    bool m_tried = false;
};

} // namespace Platform::Linux
