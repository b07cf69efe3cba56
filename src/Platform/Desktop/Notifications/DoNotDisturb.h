#pragma once

#include <optional>

namespace Platform {

// The desktop's own do-not-disturb, which holds notification banners back.
// GUI thread.
class DoNotDisturb {
public:
    virtual ~DoNotDisturb() = default;

    // Whether it is on now; none where this desktop has no switch Tessary
    // reaches.
    virtual std::optional<bool> isOn() = 0;
    // False when the desktop refused or has no such switch.
    virtual bool setOn(bool on) = 0;
};

} // namespace Platform
