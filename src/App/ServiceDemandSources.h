#pragma once

#include "Shell/ServiceDemand/ServiceDemandInputs.h"

#include <functional>

class Defaults;
class MainWindowController;

// Reads the demand's inputs now: the settings, the main window's page and
// what the services report. A feature that can tell more fills in its hook.
class ServiceDemandSources {
public:
    ServiceDemandSources(Defaults& defaults, MainWindowController& mainWindow);

    static ServiceDemandSources& shared();

    ServiceDemandInputs current() const;

    // Whether this machine can show a panel section; every section until the
    // panel says otherwise.
    std::function<bool(PanelSection)> sectionAvailable;
    // The timer service has a timer, a running stopwatch or a focus session.
    std::function<bool()> timerHasActivity;

private:
    Defaults& m_defaults;
    MainWindowController& m_mainWindow;
};
