#pragma once

#include <QString>

namespace Core {

// The keys of the settings store that Defaults reads and writes. Owners that
// write a key directly (most switches and numbers) use the same names.
namespace SettingsKeys {

// Global shortcuts: one shortcut each
inline const QString paletteShortcut = QStringLiteral("palette.shortcut");
inline const QString paletteSelectionShortcut = QStringLiteral("palette.selectionShortcut");
inline const QString mixerOutputDeviceCycleShortcut = QStringLiteral("mixer.outputDeviceCycleShortcut");
inline const QString mixerMicrophoneMuteShortcut = QStringLiteral("mixer.microphoneMuteShortcut");
inline const QString displaysBrightnessUpShortcut = QStringLiteral("displays.brightnessUpShortcut");
inline const QString displaysBrightnessDownShortcut = QStringLiteral("displays.brightnessDownShortcut");
inline const QString displaysAllOnShortcut = QStringLiteral("displays.allOnShortcut");
inline const QString presentationShortcut = QStringLiteral("presentation.shortcut");
inline const QString clipboardPanelShortcut = QStringLiteral("clipboard.panelShortcut");
inline const QString clipboardPlainTextPasteShortcut = QStringLiteral("clipboard.plainTextPasteShortcut");
inline const QString scratchpadShortcut = QStringLiteral("scratchpad.shortcut");
inline const QString shelfShortcut = QStringLiteral("shelf.shortcut");
inline const QString captureAreaShortcut = QStringLiteral("capture.areaShortcut");
inline const QString captureWindowShortcut = QStringLiteral("capture.windowShortcut");
inline const QString captureScreenShortcut = QStringLiteral("capture.screenShortcut");
inline const QString captureRecordShortcut = QStringLiteral("capture.recordShortcut");
inline const QString captureScrollingShortcut = QStringLiteral("capture.scrollingShortcut");
inline const QString keyboardCleaningShortcut = QStringLiteral("keyboardCleaning.shortcut");
inline const QString menuBarSectionsShortcut = QStringLiteral("menuBarSections.shortcut");
inline const QString switcherShortcut = QStringLiteral("switcher.shortcut");
inline const QString windowsMaximiseShortcut = QStringLiteral("windows.maximiseShortcut");
inline const QString windowsRestoreShortcut = QStringLiteral("windows.restoreShortcut");
inline const QString hubShortcut = QStringLiteral("hub.shortcut");
inline const QString radialShortcut = QStringLiteral("radial.shortcut");

// Global shortcuts: maps from a name to a shortcut
inline const QString windowsPositionShortcuts = QStringLiteral("windows.positionShortcuts");
inline const QString windowsDisplayShortcuts = QStringLiteral("windows.displayShortcuts");
inline const QString inputButtonShortcuts = QStringLiteral("input.buttonShortcuts");

// Panel, status item, main window and application
inline const QString panelSections = QStringLiteral("panel.sections");
inline const QString panelShowsDisplaySlider = QStringLiteral("panel.showsDisplaySlider");
inline const QString panelShowsSoundSlider = QStringLiteral("panel.showsSoundSlider");
inline const QString menuBarModules = QStringLiteral("menuBar.modules");
inline const QString menuBarOrder = QStringLiteral("menuBar.order");
inline const QString menuBarMemoryStyle = QStringLiteral("menuBar.memoryStyle");
inline const QString menuBarNetworkStyle = QStringLiteral("menuBar.networkStyle");
inline const QString menuBarDiskStyle = QStringLiteral("menuBar.diskStyle");
inline const QString menuBarPeripheral = QStringLiteral("menuBar.peripheral");
inline const QString menuBarSectionsAutoHideDelay = QStringLiteral("menuBarSections.autoHideDelay");
inline const QString keepAwakeShowsInMenuBar = QStringLiteral("keepAwake.showsInMenuBar");
inline const QString mainWindowCollapsedGroups = QStringLiteral("mainWindow.collapsedGroups");
inline const QString whatsNewLastSeenBuild = QStringLiteral("whatsNew.lastSeenBuild");
inline const QString appFirstLaunchDate = QStringLiteral("app.firstLaunchDate");
inline const QString menuBarClickAction = QStringLiteral("menuBar.clickAction");
inline const QString welcomeCompleted = QStringLiteral("welcome.completed");

// Hub and favourites
inline const QString hubTiles = QStringLiteral("hub.tiles");
inline const QString favouritesIds = QStringLiteral("favourites.ids");

// Palette
inline const QString paletteCustomWebSearches = QStringLiteral("palette.customWebSearches");
// Where a stored list that did not decode is kept before it is replaced;
// later ones get "-2", "-3", ...
inline const QString paletteCustomWebSearchesUnreadable = QStringLiteral("palette.customWebSearches.unreadable");
inline const QString paletteDefaultWebSearch = QStringLiteral("palette.defaultWebSearch");
inline const QString paletteDisabledBookmarkBrowsers = QStringLiteral("palette.disabledBookmarkBrowsers");
inline const QString paletteActionHistory = QStringLiteral("palette.actionHistory");
inline const QString paletteMediaAutomationGranted = QStringLiteral("palette.mediaAutomationGranted");
inline const QString paletteSearchesContacts = QStringLiteral("palette.searchesContacts");
inline const QString paletteActionShortcuts = QStringLiteral("palette.actionShortcuts");

// Servers
inline const QString serversTerminalApp = QStringLiteral("servers.terminalApp");

// Features
inline const QString automationEnabled = QStringLiteral("automation.enabled");
inline const QString sensorsEnabled = QStringLiteral("sensors.enabled");
inline const QString disksEnabled = QStringLiteral("disks.enabled");
inline const QString networkMonitorEnabled = QStringLiteral("network.monitorEnabled");
inline const QString recentFilesEnabled = QStringLiteral("recentFiles.enabled");
inline const QString alertsThresholds = QStringLiteral("alerts.thresholds");
inline const QString notchHubHidesInFullScreen = QStringLiteral("notchHub.hidesInFullScreen");
inline const QString notchHubControls = QStringLiteral("notchHub.controls");
inline const QString radialWedgeCount = QStringLiteral("radial.wedgeCount");
inline const QString wallpaperGalleryPrevious = QStringLiteral("wallpaper.galleryPrevious");
inline const QString shelfPinned = QStringLiteral("shelf.pinned");
inline const QString quitOnCloseApps = QStringLiteral("quitOnClose.apps");
inline const QString timerFocusWorkMinutes = QStringLiteral("timer.focusWorkMinutes");
inline const QString timerFocusBreakMinutes = QStringLiteral("timer.focusBreakMinutes");
inline const QString timerFocusLongBreakMinutes = QStringLiteral("timer.focusLongBreakMinutes");
inline const QString timerFocusLongBreakEvery = QStringLiteral("timer.focusLongBreakEvery");
inline const QString waterIntervalMinutes = QStringLiteral("water.intervalMinutes");
inline const QString waterStartMinute = QStringLiteral("water.startMinute");
inline const QString waterEndMinute = QStringLiteral("water.endMinute");

// Clipboard
inline const QString clipboardHistoryEnabled = QStringLiteral("clipboard.historyEnabled");
inline const QString clipboardPasteOnSelect = QStringLiteral("clipboard.pasteOnSelect");
inline const QString clipboardIgnoreConcealed = QStringLiteral("clipboard.ignoreConcealed");
inline const QString clipboardIgnoreSecretLooking = QStringLiteral("clipboard.ignoreSecretLooking");
inline const QString clipboardIgnoreDuringSecureInput = QStringLiteral("clipboard.ignoreDuringSecureInput");
inline const QString clipboardIgnoredBundleIDs = QStringLiteral("clipboard.ignoredBundleIDs");
inline const QString clipboardRetentionDays = QStringLiteral("clipboard.retentionDays");
inline const QString clipboardMaxEntries = QStringLiteral("clipboard.maxEntries");
inline const QString clipboardPollInterval = QStringLiteral("clipboard.pollInterval");
inline const QString clipboardCleansTrackingParameters = QStringLiteral("clipboard.cleansTrackingParameters");
inline const QString clipboardAutoClearInterval = QStringLiteral("clipboard.autoClearInterval");
inline const QString clipboardClearsOnSleep = QStringLiteral("clipboard.clearsOnSleep");

// Keyboard and mouse input
inline const QString inputKeyDebounceKeys = QStringLiteral("input.keyDebounceKeys");
inline const QString inputSuperKeyModifiers = QStringLiteral("input.superKeyModifiers");
inline const QString inputQuitProtectionApps = QStringLiteral("input.quitProtectionApps");
inline const QString inputGreenButtonExcludedApps = QStringLiteral("input.greenButtonExcludedApps");
inline const QString inputSideButtonsExcludedApps = QStringLiteral("input.sideButtonsExcludedApps");
inline const QString inputSavedKeyMapping = QStringLiteral("input.savedKeyMapping");
inline const QString inputSavedMouseLinearScaling = QStringLiteral("input.savedMouseLinearScaling");
inline const QString keyboardCleaningBlocksMediaKeys = QStringLiteral("keyboardCleaning.blocksMediaKeys");

// Sound
inline const QString mixerAppVolumes = QStringLiteral("mixer.appVolumes");
inline const QString mixerAppOutputDevices = QStringLiteral("mixer.appOutputDevices");
inline const QString mixerHeadphoneGuardLevel = QStringLiteral("mixer.headphoneGuard.level");
inline const QString mixerPriorityOutputs = QStringLiteral("mixer.priority.outputs");
inline const QString mixerPriorityInputs = QStringLiteral("mixer.priority.inputs");

// Displays and presentation
inline const QString displaysSoftwareBrightness = QStringLiteral("displays.softwareBrightness");
inline const QString displaysBrightnessStep = QStringLiteral("displays.brightnessStep");
inline const QString displaysTurnedOff = QStringLiteral("displays.turnedOff");
inline const QString presentationHidesDesktop = QStringLiteral("presentation.hidesDesktop");
inline const QString presentationKeepsAwake = QStringLiteral("presentation.keepsAwake");
inline const QString presentationHidesMenuBarIcons = QStringLiteral("presentation.hidesMenuBarIcons");
inline const QString presentationPausesClipboard = QStringLiteral("presentation.pausesClipboard");

// Network inspector
inline const QString networkInspectorSavedSystemProxy = QStringLiteral("networkInspector.savedSystemProxy");

} // namespace SettingsKeys

} // namespace Core
