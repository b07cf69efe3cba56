#pragma once

#include "Shell/FeatureContext.h"

class QThreadPool;

namespace UI {

class TaskBarPresence;
class FileIconCache;
class FilePicker;
class HUD;
class LargeTypeController;
class MainPanel;
class MainWindowController;
class PermissionOffer;
class SettingsWindowController;
class ShortcutRecorders;
class WindowRoom;

// The context of a module whose contributions make widgets: the shell's
// context and the windows and overlays the features show through.
struct FeatureContext : Shell::FeatureContext {
    HUD& hud;
    // A short text as large as the screen allows (automation, the palette, the clipboard).
    LargeTypeController& largeType;
    // The small pictures of files, kept once for every row that shows them
    // (the palette's, the radial menu's, the mixer's apps).
    FileIconCache& fileIcons;
    PermissionOffer& permissionOffer;
    MainWindowController& mainWindow;
    SettingsWindowController& settingsWindow;
    MainPanel& panel;
    TaskBarPresence& taskBarPresence;
    FilePicker& filePicker;
    // How a pane makes a shortcut recorder, once the shortcuts feature provides it.
    ShortcutRecorders& shortcutRecorders;
    // Where a view asks the platform whether a desktop service runs, as the
    // Permissions pane does: it outlives every view, which can go unanswered.
    QThreadPool& consentQueries;
    // Where a window a feature places opens: in the work area and clear of
    // the tray icon.
    const WindowRoom& windowRoom;
};

} // namespace UI
