#pragma once

#include "App/AppDelegate.h"
#include "App/FeatureModules.h"

#include <functional>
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
class FavouritesStore;
class FeatureLauncher;
class HubRegistry;
class SelfUpdater;
}

namespace UI {
class TaskBarPresence;
class FilePicker;
class HUD;
class MainPanel;
class MainWindowController;
class PermissionOffer;
class SettingsWindowController;
}

namespace App {

class FeatureModules;

// Builds the application's shared services once, on the installed platform
// backends, makes every feature's module in the feature list's order, and
// hands out references. Made after the application object and dropped
// before it, the modules first, in reverse, so no window or service
// outlives it.
class Composition {
public:
    // Makes the modules of the feature list.
    using FeatureMaker = std::function<void(FeatureModules&)>;

    Composition();
    explicit Composition(Platform::Backends& platform);
    // With other features than the list's, or none, and a file picker that
    // answers without a dialog (tests).
    Composition(Platform::Backends& platform, const FeatureMaker& features, UI::FilePicker* filePicker = nullptr);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // The allocator's heaps as the application has them, set as it is made.
    // The benches set them too, so that code they run without a composition
    // allocates as it does in the application.
    static void limitThreadHeaps(Platform::Backends& platform);
    // The same, once, first thing in main, before any thread or event loop.
    static void setUpHeapsBeforeThreads(Platform::Backends& platform);

    Shell::Contributions& contributions();
    Core::Defaults& defaults();
    Core::CoreServices& core();
    UI::TaskBarPresence& taskBarPresence();
    UI::HUD& hud();
    UI::PermissionOffer& permissionOffer();
    UI::SettingsWindowController& settingsWindow();
    UI::MainWindowController& mainWindow();
    // The drop-down panel: its model and controller.
    UI::MainPanel& panel();
    Shell::FeatureLauncher& launcher();
    Shell::HubRegistry& hub();
    // Made on first use.
    Shell::FavouritesStore& favourites();
    Shell::SelfUpdater& selfUpdater();

    FeatureModules& modules();
    // The module of this type, for tests; nothing when the build has none.
    template <typename Module> Module* feature();

    // What the application delegate wires together.
    AppDelegate::Environment environment();

private:
    void addShellPanes();
    void lendSharedServices();
    void addControls();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

template <typename Module> Module* Composition::feature()
{
    return modules().template find<Module>();
}

} // namespace App
