#pragma once

#include "Shell/ServiceDemand/ServiceDemandInputs.h"

#include <functional>

namespace Core {
class Defaults;
}

namespace UI {
class MainWindowController;
}

namespace App {

// Reads the demand's inputs now: the settings, the main window's page and
// what the services report. A feature that can tell more fills in its hook.
class ServiceDemandSources {
public:
    ServiceDemandSources(Core::Defaults& defaults, UI::MainWindowController& mainWindow);

    static ServiceDemandSources& shared();

    Shell::ServiceDemandInputs current() const;

    // Whether this machine can show a panel section; every section until the
    // panel says otherwise.
    std::function<bool(Core::PanelSection)> sectionAvailable;
    // The timer service has a timer, a running stopwatch or a focus session.
    std::function<bool()> timerHasActivity;

private:
    Core::Defaults& m_defaults;
    UI::MainWindowController& m_mainWindow;
};

} // namespace App
