#include "Platform/Desktop/Wallpaper/LinuxWallpaperChoice.h"

#include "Platform/Desktop/Wallpaper/GnomeWallpaperBackend.h"
#include "Platform/Desktop/Wallpaper/PlasmaWallpaperBackend.h"
#include "Platform/Desktop/Wallpaper/UnsupportedWallpaperBackend.h"
#include "Platform/Desktop/Wallpaper/XWallpaperBackend.h"
#include "Platform/Desktop/Wallpaper/XfceWallpaperBackend.h"
#include "Platform/System/SystemCommands.h"

#include <QFileInfo>

namespace Platform::Linux {

namespace {

bool namesAny(const QStringList& desktopNames, std::initializer_list<const char*> names)
{
    for (const QString& desktop : desktopNames) {
        for (const char* name : names) {
            if (desktop.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

LinuxWallpaperChoice::Desktop LinuxWallpaperChoice::choose(const QStringList& desktopNames, bool gnomeSchemaInstalled,
                                                           bool xwallpaperInstalled)
{
    if (gnomeSchemaInstalled && namesAny(desktopNames, {"GNOME", "ubuntu", "Unity", "Budgie", "Pantheon"}))
        return Desktop::gnome;
    if (namesAny(desktopNames, {"KDE"}))
        return Desktop::plasma;
    if (namesAny(desktopNames, {"XFCE"}))
        return Desktop::xfce;
    return xwallpaperInstalled ? Desktop::xwallpaper : Desktop::none;
}

std::unique_ptr<WallpaperBackend> LinuxWallpaperChoice::make(const SystemCommands& commands)
{
    const QStringList names = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    const QString xwallpaper = commands.path(SystemCommand::xwallpaper);
    switch (choose(names, GnomeWallpaperBackend::isAvailable(), QFileInfo(xwallpaper).isExecutable())) {
    case Desktop::gnome:
        return std::make_unique<GnomeWallpaperBackend>(commands.path(SystemCommand::gnomeControlCenter));
    case Desktop::plasma:
        return std::make_unique<PlasmaWallpaperBackend>(PlasmaWallpaperBackend::Tools{
            commands.path(SystemCommand::plasmaApplyWallpaperImage), commands.path(SystemCommand::kreadconfig5)});
    case Desktop::xfce:
        return std::make_unique<XfceWallpaperBackend>(XfceWallpaperBackend::Tools{
            commands.path(SystemCommand::xfconfQuery), commands.path(SystemCommand::xfdesktopSettings)});
    case Desktop::xwallpaper:
        return std::make_unique<XWallpaperBackend>(xwallpaper);
    case Desktop::none:
        break;
    }
    return std::make_unique<UnsupportedWallpaperBackend>();
}

} // namespace Platform::Linux
