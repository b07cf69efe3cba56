#pragma once

#include <QStringList>

#include <memory>

namespace Platform {
class SystemCommands;
class WallpaperBackend;
} // namespace Platform

namespace Platform::Linux {

// Which wallpaper backend serves this session, decided once from the
// desktop's names in XDG_CURRENT_DESKTOP and what is installed.
class LinuxWallpaperChoice {
public:
    enum class Desktop { gnome, plasma, xfce, xwallpaper, none };

    static Desktop choose(const QStringList& desktopNames, bool gnomeSchemaInstalled, bool xwallpaperInstalled);
    static std::unique_ptr<WallpaperBackend> make(const SystemCommands& commands);
};

} // namespace Platform::Linux
