#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <QString>

#include <functional>
#include <optional>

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
class ServiceDirectory;
class FeatureLauncher;
class HubRegistry;
class SelfUpdater;

// What a feature's module is given as it is installed: the registry it
// contributes to, the settings, the shared services and the shell's hosts.
// A module whose contributions make widgets is installed with the UI's
// context, which adds the windows and overlays to this one.
struct FeatureContext {
    Platform::Backends& platform;
    Core::Defaults& defaults;
    Core::CoreServices& core;
    Contributions& contributions;
    // The services features lend one another, by interface (Shell/Services).
    ServiceDirectory& services;
    FeatureLauncher& launcher;
    HubRegistry& hub;
    SelfUpdater& selfUpdater;
    // Made on first use: the first use takes the palette's actions.
    std::function<FavouritesStore&()> favourites;
    // Widget-free ways to the windows.
    std::function<void(std::optional<MainDestination>)> openMainWindow;
    std::function<void(const std::optional<QString>& pane)> openSettings;
    // Says on screen, in one sentence, why something the person started did
    // not happen (the HUD, in its error tint).
    std::function<void(const QString& sentence)> sayFailure;
};

} // namespace Shell
