#pragma once

#include <optional>

namespace Platform {

// The laptop panel's own backlight.
class PanelBacklight {
public:
    virtual ~PanelBacklight() = default;

    // 0...1; none when there is no backlight that can be changed.
    virtual std::optional<double> level() = 0;
    // Asks for the level; false when it cannot be changed from here.
    virtual bool setLevel(double level) = 0;
};

} // namespace Platform
