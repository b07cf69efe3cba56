#pragma once

#include <QString>

namespace Core {

// The keys of the settings store that Defaults reads and writes. Owners that
// write a key directly (most switches and numbers) use the same names.
namespace SettingsKeys {

// Global shortcuts: one shortcut each
inline const QString paletteShortcut = QStringLiteral("palette.shortcut");
inline const QString mixerOutputDeviceCycleShortcut = QStringLiteral("mixer.outputDeviceCycleShortcut");
inline const QString shelfShortcut = QStringLiteral("shelf.shortcut");

// Panel, status item, main window and application
inline const QString panelSections = QStringLiteral("panel.sections");
inline const QString panelShowsDisplaySlider = QStringLiteral("panel.showsDisplaySlider");
inline const QString panelShowsSoundSlider = QStringLiteral("panel.showsSoundSlider");
inline const QString mainWindowCollapsedGroups = QStringLiteral("mainWindow.collapsedGroups");
inline const QString appFirstLaunchDate = QStringLiteral("app.firstLaunchDate");
inline const QString menuBarClickAction = QStringLiteral("menuBar.clickAction");
inline const QString welcomeCompleted = QStringLiteral("welcome.completed");

// Hub and favourites
inline const QString hubTiles = QStringLiteral("hub.tiles");
inline const QString favouritesIds = QStringLiteral("favourites.ids");

// Palette
inline const QString paletteActionShortcuts = QStringLiteral("palette.actionShortcuts");

// Features
inline const QString recentFilesEnabled = QStringLiteral("recentFiles.enabled");

} // namespace SettingsKeys

} // namespace Core
