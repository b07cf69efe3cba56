#include "Platform/Desktop/LinuxDesktopBackends.h"

#include "Platform/Desktop/Accessibility/AtspiAccessibleSelection.h"
#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Platform/Desktop/GioAddressOpener.h"
#include "Platform/Desktop/LinuxApplicationHost.h"
#include "Platform/Desktop/LinuxApplicationMenus.h"
#include "Platform/Desktop/Files/LinuxFileManager.h"
#include "Platform/Desktop/Files/FreedesktopThumbnailer.h"
#include "Platform/Desktop/Files/LinuxFilePreviewer.h"
#include "Platform/Desktop/Files/LinuxFileSharing.h"
#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"
#include "Platform/Desktop/Session/LogindSleepWatcher.h"
#include "Platform/Desktop/Session/SessionIdleInhibitor.h"
#include "Platform/Desktop/SessionMprisPlayers.h"
#include "Platform/Desktop/BusXfconfSettings.h"
#include "Platform/Desktop/ToolPlasmaColourScheme.h"
#include "Platform/System/SystemCommands.h"
#include "Platform/Desktop/GioDesktopSettings.h"
#include "Platform/Desktop/Notifications/LinuxDoNotDisturb.h"
#include "Platform/Desktop/Session/BusSessionActions.h"
#include "Platform/Desktop/Session/X11SessionPresence.h"
#include "Platform/Desktop/TrayStatusItem.h"
#include "Platform/Desktop/Wallpaper/LinuxWallpaperChoice.h"
#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Desktop/Windows/X11PillStacking.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"

namespace Platform::Linux {

LinuxDesktopBackends::LinuxDesktopBackends(SystemBackends& system)
    : m_system(system)
{
}

LinuxDesktopBackends::~LinuxDesktopBackends() = default;

ApplicationHost& LinuxDesktopBackends::applicationHost()
{
    return m_applicationHost.get();
}

FrontmostApplication& LinuxDesktopBackends::frontmostApplication()
{
    return m_frontmostApplication.get();
}

StatusItem& LinuxDesktopBackends::statusItem()
{
    return m_statusItem.get();
}

FileManager& LinuxDesktopBackends::fileManager()
{
    return m_fileManager.getWith(
        [this] { return std::make_unique<LinuxFileManager>(QString(), &frontmostApplication()); });
}

ApplicationMenus& LinuxDesktopBackends::applicationMenus()
{
    return m_applicationMenus.get();
}

FilePreviewer& LinuxDesktopBackends::filePreviewer()
{
    return m_filePreviewer.get();
}

Thumbnailer& LinuxDesktopBackends::thumbnailer()
{
    return m_thumbnailer.get();
}

FileSharing& LinuxDesktopBackends::fileSharing()
{
    return m_fileSharing.get();
}

SleepWatcher& LinuxDesktopBackends::sleepWatcher()
{
    return m_sleepWatcher.get();
}

IdleInhibitor& LinuxDesktopBackends::idleInhibitor()
{
    return m_idleInhibitor.get();
}

MprisPlayers& LinuxDesktopBackends::mprisPlayers()
{
    return m_mprisPlayers.get();
}

DesktopSettings& LinuxDesktopBackends::settings()
{
    return m_settings.get();
}

DoNotDisturb& LinuxDesktopBackends::doNotDisturb()
{
    return m_doNotDisturb.get();
}

XfconfSettings& LinuxDesktopBackends::xfconfSettings()
{
    return m_xfconfSettings.get();
}

PlasmaColourScheme& LinuxDesktopBackends::plasmaColourScheme()
{
    return m_plasmaColourScheme.getWith([this] {
        const bool plasma = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':').contains(QStringLiteral("KDE"));
        return std::make_unique<ToolPlasmaColourScheme>(
            m_system.systemCommands().path(SystemCommand::plasmaApplyColorscheme), plasma);
    });
}

SessionPresence& LinuxDesktopBackends::sessionPresence()
{
    return m_sessionPresence.get();
}

SessionActions& LinuxDesktopBackends::sessionActions()
{
    return m_sessionActions.get();
}

AddressOpener& LinuxDesktopBackends::addressOpener()
{
    return m_addressOpener.get();
}

AccessibleSelection& LinuxDesktopBackends::accessibleSelection()
{
    return m_accessibleSelection.get();
}

NotificationSource& LinuxDesktopBackends::notificationSource()
{
    return m_notificationSource.get();
}

WallpaperBackend& LinuxDesktopBackends::wallpaper()
{
    return m_wallpaper.getWith([this] { return LinuxWallpaperChoice::make(m_system.systemCommands()); });
}

WindowSystem& LinuxDesktopBackends::windowSystem()
{
    return m_windowSystem.get();
}

Notifier& LinuxDesktopBackends::notifier()
{
    return m_notifier.get();
}

PillStacking& LinuxDesktopBackends::pillStacking()
{
    return m_pillStacking.get();
}

OwnWindows& LinuxDesktopBackends::ownWindows()
{
    return m_ownWindows.get();
}

} // namespace Platform::Linux
