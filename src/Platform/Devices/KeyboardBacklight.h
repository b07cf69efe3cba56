#pragma once

#include "Base/Result.h"

#include <optional>

namespace Platform {

// The keyboard's own backlight. Asking may wait for the desktop's power
// service: never on the GUI thread.
class KeyboardBacklight {
public:
    virtual ~KeyboardBacklight() = default;

    // 0...1; none when this computer has no keyboard light to change; a
    // failure names the service that did not answer.
    virtual Base::Result<std::optional<double>> level() = 0;
    // False when it cannot be changed from here.
    virtual bool setLevel(double level) = 0;
};

} // namespace Platform
