#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/MainWindow/MainDestination.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Shell {
class Action;
class PanelSectionAvailability;
class PanelSectionDescriptions;
enum class EnvironmentMode;
enum class ApplicationsTab;
}

namespace Features::Palette {

// Where the navigation rows lead; each hook runs when its row is chosen.
struct NavigationTargets {
    // Opens the panel at the section's detail.
    std::function<void(Core::PanelSection)> openPanelSection = {};
    // The settings window, on the pane it showed last.
    std::function<void()> openSettings = {};
    // The main window at a page, in the mode or tab set just before.
    std::function<void(Shell::MainDestination)> openPage = {};
    std::function<void(Shell::EnvironmentMode)> setEnvironmentMode = {};
    std::function<void(Shell::ApplicationsTab)> setApplicationsTab = {};
    // Asks the program's own updater to check; runs only while it can.
    std::function<void()> checkForUpdates = {};
};

// What the rows follow, read each time they are made.
struct NavigationState {
    // What each panel section is called and the words that find it.
    const Shell::PanelSectionDescriptions& sections;
    std::function<std::optional<QString>(Core::PanelSection)> sectionRequirement;
    // A feature brought the page, so opening it shows more than its title.
    std::function<bool(Shell::MainDestination)> hasPage;
    bool updatesReady = false;
};

// The palette's first family: a row per panel section in declaration order,
// then the settings window, the main window's pages that this build has and
// the update check. The windows and modes other features own bring their
// rows at the same slot.
class NavigationRows {
public:
    static QList<Shell::Action> rows(const NavigationState& state, const NavigationTargets& targets);

    // Why the section's row cannot run now: this machine cannot show the
    // section, or the person switched it off; nothing when it can.
    static std::optional<QString> requirement(Core::PanelSection section,
                                              const Shell::PanelSectionAvailability& availability);
};

} // namespace Features::Palette
