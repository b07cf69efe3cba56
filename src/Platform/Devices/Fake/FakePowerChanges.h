#pragma once

#include "Platform/Devices/PowerChanges.h"

namespace Platform::Fake {

// A test says when the power changed with `announce()`.
class FakePowerChanges : public PowerChanges {
public:
    bool watching = false;

    void setWatching(bool on) override { watching = on; }
    bool isWatching() const override { return watching; }
    void announce() { emit changed(); }
};

} // namespace Platform::Fake
