#pragma once

#include "App/AppDelegate.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Features::Palette {
class PaletteServices;
}

namespace Features::Shortcuts {
class ShortcutsFeature;
}

namespace Features::Trash {
class TrashEmptier;
}

namespace Shell {
class Contributions;
class FavouritesStore;
class FeatureLauncher;
class HubRegistry;
class SelfUpdater;
}

namespace UI {
class DockPresence;
class HUD;
class MainPanel;
class MainWindowController;
class PermissionOffer;
class SettingsWindowController;
}

namespace App {

// Builds the application's shared services once, on the installed platform
// backends, lets every feature contribute, and hands out references. Made
// after the application object and dropped before it, so no window outlives it.
class Composition {
public:
    Composition();
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    Shell::Contributions& contributions();
    Core::Defaults& defaults();
    UI::DockPresence& dockPresence();
    UI::HUD& hud();
    UI::PermissionOffer& permissionOffer();
    Features::Trash::TrashEmptier& trashEmptier();
    UI::SettingsWindowController& settingsWindow();
    UI::MainWindowController& mainWindow();
    // The drop-down panel: its model and controller.
    UI::MainPanel& panel();
    Shell::FeatureLauncher& launcher();
    Shell::HubRegistry& hub();
    // Made on first use.
    Shell::FavouritesStore& favourites();
    Shell::SelfUpdater& selfUpdater();
    // The command palette and its window; made on first use.
    Features::Palette::PaletteServices& palette();
    // Every global shortcut: action shortcuts, catalogue and pane; made on first use.
    Features::Shortcuts::ShortcutsFeature& shortcuts();

    // What the application delegate wires together.
    AppDelegate::Environment environment();
    AppDelegate::FeatureHooks featureHooks();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace App
