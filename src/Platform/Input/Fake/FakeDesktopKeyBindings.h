#pragma once

#include "Platform/Input/HotKeys/DesktopKeyBindings.h"

namespace Platform::Fake {

class FakeDesktopKeyBindings : public DesktopKeyBindings {
public:
    QStringList bound;
    int reads = 0;

    QStringList accelerators() override
    {
        ++reads;
        return bound;
    }
};

} // namespace Platform::Fake
