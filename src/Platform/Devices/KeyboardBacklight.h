#pragma once

#include <optional>

namespace Platform {

// The keyboard's own backlight.
class KeyboardBacklight {
public:
    virtual ~KeyboardBacklight() = default;

    // 0...1; none when this computer has no keyboard light to change.
    virtual std::optional<double> level() = 0;
    // False when it cannot be changed from here.
    virtual bool setLevel(double level) = 0;
};

} // namespace Platform
