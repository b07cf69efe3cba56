#pragma once

#include "Platform/Desktop/Notifications/DoNotDisturb.h"

namespace Platform::Fake {

// A switch the test sets; none stands for a desktop without one.
class FakeDoNotDisturb : public DoNotDisturb {
public:
    std::optional<bool> isOn() override { return on; }
    bool setOn(bool value) override
    {
        ++sets;
        if (!on || refuses)
            return false;
        on = value;
        return true;
    }

    std::optional<bool> on;
    bool refuses = false;
    int sets = 0;
};

} // namespace Platform::Fake
