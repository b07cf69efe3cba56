#pragma once

#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform {
class SystemBackends;
}

namespace Platform::Linux {

class AtspiAccessibleSelection;
class BusNotificationMonitor;
class FreedesktopNotifier;
class GioAddressOpener;
class LinuxApplicationHost;
class LinuxApplicationMenus;
class LinuxFileManager;
class LinuxFilePreviewer;
class FreedesktopThumbnailer;
class LinuxFileSharing;
class LinuxFrontmostApplication;
class LogindSleepWatcher;
class SessionIdleInhibitor;
class SessionMprisPlayers;
class GioDesktopSettings;
class LinuxDoNotDisturb;
class BusXfconfSettings;
class ToolPlasmaColourScheme;
class BusSessionActions;
class X11SessionPresence;
class TrayStatusItem;
class X11WindowSystem;
class X11PillStacking;
class X11OwnWindows;

// The application's place on this desktop, what is in front, the tray icon,
// the file manager, other applications' menus, previews and sharing of
// files, the programs registered for addresses, the selected text of the
// application in front and the notifications other programs send, each made
// on first use.
class LinuxDesktopBackends : public DesktopBackends {
public:
    // The wallpaper's tools are found in the system's table of commands.
    explicit LinuxDesktopBackends(SystemBackends& system);
    ~LinuxDesktopBackends() override;

    ApplicationHost& applicationHost() override;
    FrontmostApplication& frontmostApplication() override;
    StatusItem& statusItem() override;
    FileManager& fileManager() override;
    ApplicationMenus& applicationMenus() override;
    FilePreviewer& filePreviewer() override;
    Thumbnailer& thumbnailer() override;
    FileSharing& fileSharing() override;
    SleepWatcher& sleepWatcher() override;
    IdleInhibitor& idleInhibitor() override;
    MprisPlayers& mprisPlayers() override;
    DesktopSettings& settings() override;
    DoNotDisturb& doNotDisturb() override;
    XfconfSettings& xfconfSettings() override;
    PlasmaColourScheme& plasmaColourScheme() override;
    SessionActions& sessionActions() override;
    SessionPresence& sessionPresence() override;
    AddressOpener& addressOpener() override;
    AccessibleSelection& accessibleSelection() override;
    NotificationSource& notificationSource() override;
    WallpaperBackend& wallpaper() override;
    WindowSystem& windowSystem() override;
    Notifier& notifier() override;
    PillStacking& pillStacking() override;
    OwnWindows& ownWindows() override;

private:
    SystemBackends& m_system;
    LazyBackend<LinuxApplicationHost> m_applicationHost;
    LazyBackend<LinuxFrontmostApplication> m_frontmostApplication;
    LazyBackend<TrayStatusItem> m_statusItem;
    LazyBackend<LinuxFileManager> m_fileManager;
    LazyBackend<LinuxApplicationMenus> m_applicationMenus;
    LazyBackend<LinuxFilePreviewer> m_filePreviewer;
    LazyBackend<FreedesktopThumbnailer> m_thumbnailer;
    LazyBackend<LinuxFileSharing> m_fileSharing;
    LazyBackend<LogindSleepWatcher> m_sleepWatcher;
    LazyBackend<SessionIdleInhibitor> m_idleInhibitor;
    LazyBackend<SessionMprisPlayers> m_mprisPlayers;
    LazyBackend<GioDesktopSettings> m_settings;
    LazyBackend<LinuxDoNotDisturb> m_doNotDisturb;
    LazyBackend<BusXfconfSettings> m_xfconfSettings;
    LazyBackend<ToolPlasmaColourScheme> m_plasmaColourScheme;
    LazyBackend<BusSessionActions> m_sessionActions;
    LazyBackend<X11SessionPresence> m_sessionPresence;
    LazyBackend<GioAddressOpener> m_addressOpener;
    LazyBackend<AtspiAccessibleSelection> m_accessibleSelection;
    LazyBackend<BusNotificationMonitor> m_notificationSource;
    LazyBackend<WallpaperBackend> m_wallpaper;
    LazyBackend<X11WindowSystem> m_windowSystem;
    LazyBackend<FreedesktopNotifier> m_notifier;
    LazyBackend<X11PillStacking> m_pillStacking;
    LazyBackend<X11OwnWindows> m_ownWindows;
};

} // namespace Platform::Linux
