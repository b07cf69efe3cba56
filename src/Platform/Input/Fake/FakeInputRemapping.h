#pragma once

#include "Platform/Input/Keyboard/InputRemapping.h"

namespace Platform::Fake {

class FakeInputRemapping : public InputRemapping {
public:
    bool hasDeviceAccess() const override { return access; }
    bool canMapCapsLock() const override { return mappable; }
    void setCapsLockAsF18(bool on) override
    {
        capsMapped = on;
        ++capsChanges;
    }
    bool capsLockAsF18() const override { return capsMapped; }

    bool access = true;
    bool mappable = true;
    bool capsMapped = false;
    int capsChanges = 0;
};

} // namespace Platform::Fake
