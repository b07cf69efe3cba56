#pragma once

#include "Base/Result.h"

#include <functional>

namespace Platform {

// Puts the displays to sleep at once (the X server's power saving forced
// off), the computer staying awake. It waits until no key or button is held,
// since releasing the press that asked would wake them again. The answer
// comes once, on the GUI thread, within 5 seconds.
class DisplaySleep {
public:
    using Done = std::function<void(Base::Result<void>)>;

    virtual ~DisplaySleep() = default;

    virtual void sleepWhenReleased(Done done) = 0;
};

} // namespace Platform
