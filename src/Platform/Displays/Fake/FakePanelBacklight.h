#pragma once

#include "Platform/Displays/PanelBacklight.h"

#include <algorithm>

namespace Platform::Fake {

// A backlight a test sets; none until set.
class FakePanelBacklight : public PanelBacklight {
public:
    void setPresent(std::optional<double> level) { m_level = level; }

    std::optional<double> level() override { return m_level; }
    bool setLevel(double level) override
    {
        if (!m_level)
            return false;
        m_level = std::clamp(level, 0.0, 1.0);
        return true;
    }

private:
    std::optional<double> m_level;
};

} // namespace Platform::Fake
