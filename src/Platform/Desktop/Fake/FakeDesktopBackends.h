#pragma once

#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Fake/FakeAccessibleSelection.h"
#include "Platform/Desktop/Fake/FakeAddressOpener.h"
#include "Platform/Desktop/Fake/FakeApplicationHost.h"
#include "Platform/Desktop/Fake/FakeApplicationMenus.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Desktop/Fake/FakeFilePreviewer.h"
#include "Platform/Desktop/Fake/FakeThumbnailer.h"
#include "Platform/Desktop/Fake/FakeFileSharing.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeNotificationSource.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Desktop/Fake/FakePillStacking.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Desktop/Fake/FakeMprisPlayers.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/Fake/FakeDoNotDisturb.h"
#include "Platform/Desktop/Fake/FakePlasmaColourScheme.h"
#include "Platform/Desktop/Fake/FakeXfconfSettings.h"
#include "Platform/Desktop/Fake/FakeSessionActions.h"
#include "Platform/Desktop/Fake/FakeSessionPresence.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Platform/Desktop/Fake/FakeWallpaperBackend.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeDesktopBackends : public DesktopBackends {
public:
    FakeApplicationHost& applicationHost() override { return m_applicationHost; }
    FakeFrontmostApplication& frontmostApplication() override { return m_frontmostApplication; }
    FakeStatusItem& statusItem() override { return m_statusItem; }
    FakeFileManager& fileManager() override { return m_fileManager; }
    FakeApplicationMenus& applicationMenus() override { return m_applicationMenus; }
    FakeFilePreviewer& filePreviewer() override { return m_filePreviewer; }
    FakeThumbnailer& thumbnailer() override { return m_thumbnailer; }
    FakeFileSharing& fileSharing() override { return m_fileSharing; }
    FakeSleepWatcher& sleepWatcher() override { return m_sleepWatcher; }
    FakeIdleInhibitor& idleInhibitor() override { return m_idleInhibitor; }
    FakeMprisPlayers& mprisPlayers() override { return m_mprisPlayers; }
    FakeDesktopSettings& settings() override { return m_settings; }
    FakeXfconfSettings& xfconfSettings() override { return m_xfconfSettings; }
    FakePlasmaColourScheme& plasmaColourScheme() override { return m_plasmaColourScheme; }
    FakeSessionActions& sessionActions() override { return m_sessionActions; }
    FakeSessionPresence& sessionPresence() override { return m_sessionPresence; }
    FakeAddressOpener& addressOpener() override { return m_addressOpener; }
    FakeAccessibleSelection& accessibleSelection() override { return m_accessibleSelection; }
    FakeNotificationSource& notificationSource() override { return m_notificationSource; }
    FakeWallpaperBackend& wallpaper() override { return m_wallpaper; }
    FakeWindowSystem& windowSystem() override { return m_windowSystem; }
    FakeNotifier& notifier() override { return m_notifier; }
    FakePillStacking& pillStacking() override { return m_pillStacking; }
    // The fake, unless a test on a real display lent the real ones.
    OwnWindows& ownWindows() override { return m_lentOwnWindows ? *m_lentOwnWindows : m_ownWindows; }
    FakeOwnWindows& fakeOwnWindows() { return m_ownWindows; }
    void lendOwnWindows(OwnWindows& windows) { m_lentOwnWindows = &windows; }
    FakeDoNotDisturb& doNotDisturb() override { return m_doNotDisturb; }

private:
    FakeApplicationHost m_applicationHost;
    FakeFrontmostApplication m_frontmostApplication;
    FakeStatusItem m_statusItem;
    FakeFileManager m_fileManager;
    FakeApplicationMenus m_applicationMenus;
    FakeFilePreviewer m_filePreviewer;
    FakeThumbnailer m_thumbnailer;
    FakeFileSharing m_fileSharing;
    FakeSleepWatcher m_sleepWatcher;
    FakeIdleInhibitor m_idleInhibitor;
    FakeMprisPlayers m_mprisPlayers;
    FakeDesktopSettings m_settings;
    FakeXfconfSettings m_xfconfSettings;
    FakePlasmaColourScheme m_plasmaColourScheme;
    FakeSessionActions m_sessionActions;
    FakeSessionPresence m_sessionPresence;
    FakeAddressOpener m_addressOpener;
    FakeAccessibleSelection m_accessibleSelection;
    FakeNotificationSource m_notificationSource;
    FakeWallpaperBackend m_wallpaper;
    FakeWindowSystem m_windowSystem;
    FakeNotifier m_notifier;
    FakePillStacking m_pillStacking;
    FakeOwnWindows m_ownWindows;
    OwnWindows* m_lentOwnWindows = nullptr;
    FakeDoNotDisturb m_doNotDisturb;
};

} // namespace Platform::Fake
