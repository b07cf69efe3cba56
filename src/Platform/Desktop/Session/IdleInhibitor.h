#pragma once

#include "Base/Result.h"

#include <functional>

namespace Platform {

// Keeps the computer from idle sleep, and the display on when asked, until
// released. Taking a hold gives up the one held before. What the holder
// keeps dies with the process, so nothing outlives a crash. Called on the
// GUI thread; neither call waits on the services asked.
class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;

    // `done` runs later on the GUI thread with what came of it; a failure
    // names why nothing is held.
    virtual void hold(bool keepsDisplayOn, std::function<void(const Base::Result<void>&)> done) = 0;
    virtual void release() = 0;
};

} // namespace Platform
