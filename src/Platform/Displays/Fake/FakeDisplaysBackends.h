#pragma once

#include "Platform/Displays/DisplaysBackends.h"
#include "Platform/Displays/Fake/FakeDdcDisplays.h"
#include "Platform/Displays/Fake/FakeDisplayOutputs.h"
#include "Platform/Displays/Fake/FakePanelBacklight.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types.
class FakeDisplaysBackends : public DisplaysBackends {
public:
    FakeDisplayOutputs& outputs() override { return m_outputs; }
    FakePanelBacklight& panelBacklight() override { return m_backlight; }
    FakeDdcDisplays& ddc() override { return m_ddc; }

private:
    FakeDisplayOutputs m_outputs;
    FakePanelBacklight m_backlight;
    FakeDdcDisplays m_ddc;
};

} // namespace Platform::Fake
