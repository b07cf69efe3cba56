#pragma once

#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class LibddcutilDisplays;
class LogindPanelBacklight;
class RandrDisplayOutputs;
class X11DisplaySleep;

// RandR outputs on $DISPLAY, the backlight through sysfs and logind, DDC/CI
// through libddcutil, DPMS for sleep; each made on first use.
class LinuxDisplaysBackends : public DisplaysBackends {
public:
    LinuxDisplaysBackends();
    ~LinuxDisplaysBackends() override;

    DisplayOutputs& outputs() override;
    PanelBacklight& panelBacklight() override;
    DdcDisplays& ddc() override;
    DisplaySleep& displaySleep() override;

private:
    LazyBackend<RandrDisplayOutputs> m_outputs;
    LazyBackend<LogindPanelBacklight> m_backlight;
    LazyBackend<LibddcutilDisplays> m_ddc;
    LazyBackend<X11DisplaySleep> m_displaySleep;
};

} // namespace Platform::Linux
