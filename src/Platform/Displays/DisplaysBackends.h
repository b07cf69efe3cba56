#pragma once

namespace Platform {

class DdcDisplays;
class DisplayOutputs;
class DisplaySleep;
class PanelBacklight;

// The displays: the X server's outputs with their gamma and power, the
// laptop panel's backlight, external displays over DDC/CI, putting the
// displays to sleep.
class DisplaysBackends {
public:
    virtual ~DisplaysBackends() = default;

    virtual DisplayOutputs& outputs() = 0;
    virtual PanelBacklight& panelBacklight() = 0;
    virtual DdcDisplays& ddc() = 0;
    virtual DisplaySleep& displaySleep() = 0;
};

} // namespace Platform
