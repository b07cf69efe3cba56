#pragma once

namespace Platform {

class AccessibleSelection;
class AddressOpener;
class ApplicationHost;
class ApplicationMenus;
class DesktopSettings;
class DoNotDisturb;
class SessionActions;
class SessionPresence;
class FileManager;
class FilePreviewer;
class Thumbnailer;
class FileSharing;
class FrontmostApplication;
class IdleInhibitor;
class MprisPlayers;
class NotificationSource;
class Notifier;
class OwnWindows;
class PillStacking;
class SleepWatcher;
class StatusItem;
class WallpaperBackend;
class PlasmaColourScheme;
class WindowSystem;
class XfconfSettings;

// The desktop's facilities: the application's place on it, what is in front,
// the tray icon, the file manager, other applications' menus, previews and
// sharing of files, the programs registered for addresses, the coming of
// sleep and keeping it away, the media players, the desktop's own settings (GSettings and Xfce's), what the session does on request (locking, suspending, the screen saver, its dialogs), putting the displays to sleep, the selected text of the application in front, the desktop
// notifications other programs send and the application's own, the wallpaper
// and the windows of the desktop, our own among them.
class DesktopBackends {
public:
    virtual ~DesktopBackends() = default;

    virtual ApplicationHost& applicationHost() = 0;
    virtual FrontmostApplication& frontmostApplication() = 0;
    virtual StatusItem& statusItem() = 0;
    virtual FileManager& fileManager() = 0;
    virtual ApplicationMenus& applicationMenus() = 0;
    virtual FilePreviewer& filePreviewer() = 0;
    virtual Thumbnailer& thumbnailer() = 0;
    virtual FileSharing& fileSharing() = 0;
    virtual SleepWatcher& sleepWatcher() = 0;
    virtual IdleInhibitor& idleInhibitor() = 0;
    virtual MprisPlayers& mprisPlayers() = 0;
    virtual DesktopSettings& settings() = 0;
    virtual XfconfSettings& xfconfSettings() = 0;
    virtual PlasmaColourScheme& plasmaColourScheme() = 0;
    virtual SessionActions& sessionActions() = 0;
    virtual SessionPresence& sessionPresence() = 0;
    virtual AddressOpener& addressOpener() = 0;
    virtual AccessibleSelection& accessibleSelection() = 0;
    virtual NotificationSource& notificationSource() = 0;
    virtual WallpaperBackend& wallpaper() = 0;
    virtual WindowSystem& windowSystem() = 0;
    virtual Notifier& notifier() = 0;
    virtual PillStacking& pillStacking() = 0;
    virtual OwnWindows& ownWindows() = 0;
    virtual DoNotDisturb& doNotDisturb() = 0;
};

} // namespace Platform
