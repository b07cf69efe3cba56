#pragma once

#include <functional>

namespace Features::Input {

// A reading of the touchpad: whether any contact frame arrived since the
// watch started, the fingers of the last one, and whether there is no touch
// device at all.
struct FingerState {
    bool isKnown = false;
    int count = 0;
    bool noTouchDevices = false;

    bool operator==(const FingerState&) const = default;
};

// Callable from the input-tap thread.
using FingerSource = std::function<FingerState()>;

} // namespace Features::Input
