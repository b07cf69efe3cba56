#pragma once

#include "Shell/ServiceDemand/ServiceDemandInputs.h"

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace UI {
class MainWindowController;
}

namespace App {

// Reads the demand's inputs now: the settings, the main window's page and
// what the features tell through their contributions (a section this machine
// cannot show, a timer that is running).
class ServiceDemandSources {
public:
    ServiceDemandSources(Core::Defaults& defaults, UI::MainWindowController& mainWindow,
                         const Shell::Contributions& contributions);

    Shell::ServiceDemandInputs current() const;

private:
    bool sectionAvailable(Core::PanelSection section) const;

    Core::Defaults& m_defaults;
    UI::MainWindowController& m_mainWindow;
    const Shell::Contributions& m_contributions;
};

} // namespace App
