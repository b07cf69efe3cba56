#pragma once

#include "Platform/Input/HotKeys/MediaKeyGrabs.h"

namespace Platform::Fake {

// Every media key held as the test says; none by default: nothing known.
class FakeMediaKeyGrabs : public MediaKeyGrabs {
public:
    std::optional<bool> isHeld(int64_t) override { return held; }

    std::optional<bool> held;
};

} // namespace Platform::Fake
