#pragma once

#include "Shell/Controls/Control.h"

namespace Features::LaunchAtLogin {

class LaunchAtLoginSwitch;

// Starting at login in the System group of the controls, shown by the
// Controls view only. It answers from the state read when it was made.
class LaunchAtLoginControl {
public:
    static Shell::Control make(LaunchAtLoginSwitch& loginSwitch);
};

} // namespace Features::LaunchAtLogin
