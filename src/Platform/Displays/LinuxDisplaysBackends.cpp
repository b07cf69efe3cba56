#include "Platform/Displays/LinuxDisplaysBackends.h"

#include "Platform/Displays/LibddcutilDisplays.h"
#include "Platform/Displays/LogindPanelBacklight.h"
#include "Platform/Displays/RandrDisplayOutputs.h"
#include "Platform/Displays/X11DisplaySleep.h"

namespace Platform::Linux {

LinuxDisplaysBackends::LinuxDisplaysBackends() = default;

LinuxDisplaysBackends::~LinuxDisplaysBackends() = default;

DisplayOutputs& LinuxDisplaysBackends::outputs()
{
    return m_outputs.getWith([] { return std::make_unique<RandrDisplayOutputs>(qgetenv("DISPLAY")); });
}

PanelBacklight& LinuxDisplaysBackends::panelBacklight()
{
    return m_backlight.get();
}

DdcDisplays& LinuxDisplaysBackends::ddc()
{
    return m_ddc.get();
}

DisplaySleep& LinuxDisplaysBackends::displaySleep()
{
    return m_displaySleep.get();
}

} // namespace Platform::Linux
