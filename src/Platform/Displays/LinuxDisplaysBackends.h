#pragma once

#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class LibddcutilDisplays;
class LogindPanelBacklight;
class RandrDisplayOutputs;

// RandR outputs on $DISPLAY, the backlight through sysfs and logind, DDC/CI
// through libddcutil; each made on first use.
class LinuxDisplaysBackends : public DisplaysBackends {
public:
    LinuxDisplaysBackends();
    ~LinuxDisplaysBackends() override;

    DisplayOutputs& outputs() override;
    PanelBacklight& panelBacklight() override;
    DdcDisplays& ddc() override;

private:
    LazyBackend<RandrDisplayOutputs> m_outputs;
    LazyBackend<LogindPanelBacklight> m_backlight;
    LazyBackend<LibddcutilDisplays> m_ddc;
};

} // namespace Platform::Linux
