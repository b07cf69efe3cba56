#pragma once

#include "Base/Result.h"


namespace Platform {

// Keeps the computer from idle sleep, and the display on when asked, until
// released. Taking a hold gives up the one held before. What the holder
// keeps dies with the process, so nothing outlives a crash. GUI thread.
class IdleInhibitor {
public:
    virtual ~IdleInhibitor() = default;

    // A failure names why nothing is held.
    virtual Base::Result<void> hold(bool keepsDisplayOn) = 0;
    virtual void release() = 0;
};

} // namespace Platform
