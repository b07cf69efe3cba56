#pragma once

#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Displays/Fake/FakeDdcDisplays.h"
#include "Platform/Displays/Fake/FakeDisplayOutputs.h"
#include "Platform/Displays/Fake/FakeDisplaySleep.h"
#include "Platform/Displays/Fake/FakePanelBacklight.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types.
class FakeDisplaysBackends : public DisplaysBackends {
public:
    FakeDisplayOutputs& outputs() override { return m_outputs; }
    FakePanelBacklight& panelBacklight() override { return m_backlight; }
    FakeDdcDisplays& ddc() override { return m_ddc; }
    FakeDisplaySleep& displaySleep() override { return m_displaySleep; }

private:
    FakeDisplayOutputs m_outputs;
    FakePanelBacklight m_backlight;
    FakeDdcDisplays m_ddc;
    FakeDisplaySleep m_displaySleep;
};

} // namespace Platform::Fake
