#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class FrontmostApplication;
class PermissionProbe;
}

namespace Shell {
class Contributions;
}

namespace UI {
class HUD;
class PermissionOffer;
}

namespace Features::Palette {
class ActionCatalogue;
class CommandPaletteController;
}

namespace Features::Shortcuts {

class ActionShortcutStore;
class ActionShortcutVerbSource;
class ActionShortcutWindowController;
class ActionShortcuts;
class ShortcutCatalogue;

// Every global shortcut of the application in one place: the palette's
// action shortcuts (their store, hot keys and verbs), the catalogue of the
// features' shortcuts, the Shortcut window and the Keyboard Shortcuts pane.
// Made once, when the application is composed.
class ShortcutsFeature {
public:

    struct Needs {
        Core::Defaults& defaults;
        Shell::Contributions& contributions;
        UI::HUD& hud;
        UI::PermissionOffer& permissionOffer;
        Platform::PermissionProbe& permissions;
        Platform::FrontmostApplication& frontApp;
        Palette::ActionCatalogue& paletteCatalogue;
        Palette::CommandPaletteController& palette;
        std::function<void(const QString& pane)> openSettings;
    };

    explicit ShortcutsFeature(Needs needs);
    ~ShortcutsFeature();

    // The settings pane, the launch step that registers the action shortcuts,
    // and the palette's shortcut verbs.
    void registerWith(Shell::Contributions& contributions);

    ActionShortcutStore& store() { return *m_store; }
    ShortcutCatalogue& catalogue() { return *m_catalogue; }
    ActionShortcuts& actionShortcuts() { return *m_actionShortcuts; }
    ActionShortcutVerbSource& verbSource() { return *m_verbSource; }

private:
    void registerOwnerAgain(const QString& owner) const;

    Needs m_needs;
    std::unique_ptr<ActionShortcutStore> m_store;
    std::unique_ptr<ShortcutCatalogue> m_catalogue;
    std::unique_ptr<ActionShortcutWindowController> m_window;
    std::unique_ptr<ActionShortcuts> m_actionShortcuts;
    std::unique_ptr<ActionShortcutVerbSource> m_verbSource;
};

} // namespace Features::Shortcuts
