#pragma once

#include "Features/Shortcuts/UI/ShortcutRecorderField.h"
#include "Shell/FeatureModule.h"

#include <QString>

#include <memory>

namespace Core {
class CoreServices;
class Defaults;
}

namespace Platform {
class Backends;
}

namespace Shell {
class Contributions;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Shortcuts {

class ActionShortcutBindingsProvider;
class ActionShortcutStore;
class ActionShortcutVerbSource;
class ActionShortcutWindowController;
class ActionShortcuts;
class ShortcutCatalogue;

// Every global shortcut of the application in one place: the palette's
// action shortcuts (their store, hot keys and verbs), the catalogue of the
// features' shortcuts, the Shortcut window and the Keyboard Shortcuts pane.
class ShortcutsFeature : public Shell::FeatureModule {
public:
    ShortcutsFeature(Platform::Backends& platform, Core::Defaults& defaults, Core::CoreServices& core);
    ~ShortcutsFeature() override;

    // The settings pane, the launch step that registers the action
    // shortcuts, and the palette's shortcut verbs.
    void install(UI::FeatureContext& context);

    ActionShortcutStore& store() { return *m_store; }
    ShortcutCatalogue& catalogue() { return *m_catalogue; }
    ActionShortcuts& actionShortcuts() { return *m_actionShortcuts; }

private:
    void registerOwnerAgain(const QString& owner) const;

    Platform::Backends& m_platform;
    Core::CoreServices& m_core;
    const Shell::Contributions* m_contributions = nullptr;
    ShortcutRecorderField::Hooks m_recorderHooks;
    std::unique_ptr<ActionShortcutStore> m_store;
    std::unique_ptr<ShortcutCatalogue> m_catalogue;
    std::unique_ptr<ActionShortcutWindowController> m_window;
    std::unique_ptr<ActionShortcuts> m_actionShortcuts;
    std::unique_ptr<ActionShortcutVerbSource> m_verbSource;
    std::unique_ptr<ActionShortcutBindingsProvider> m_bindings;
};

} // namespace Features::Shortcuts
