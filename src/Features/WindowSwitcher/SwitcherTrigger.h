#pragma once

#include <cstdint>

namespace Features::WindowSwitcher {

// One chord that opens the switcher: a virtual key code and a mask of
// modifier flags (Shift, Control, Option, Command). A mask of 0 never matches.
struct SwitcherTrigger {
    int64_t keyCode = 0;
    uint64_t modifiers = 0;

    bool operator==(const SwitcherTrigger&) const = default;
};

} // namespace Features::WindowSwitcher
