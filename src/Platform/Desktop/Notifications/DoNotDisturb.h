#pragma once

#include "Base/Result.h"

#include <optional>

namespace Platform {

// The desktop's own do-not-disturb, which holds notification banners back.
// A call may wait a bounded while on the desktop (a program run, a bus
// call), so it is asked off the GUI thread, one call at a time.
class DoNotDisturb {
public:
    virtual ~DoNotDisturb() = default;

    // Whether it is on now; none where this desktop has no switch Tessary
    // reaches. The failure names the desktop's service that did not answer
    // in time, as a sentence says it ("the desktop's settings service").
    virtual Base::Result<std::optional<bool>> isOn() = 0;
    // False when the desktop refused or has no such switch.
    virtual bool setOn(bool on) = 0;
};

} // namespace Platform
