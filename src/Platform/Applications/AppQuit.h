#pragma once

#include "Platform/Applications/RunningApplication.h"

namespace Platform {

// Asks a running application to quit the way it would be asked from its own
// menu, so it can ask to save first or refuse: its exported "quit" action
// where it offers one, else the close of each of its windows. Never a
// signal. Returns at once. GUI thread.
class AppQuit {
public:
    virtual ~AppQuit() = default;
    virtual void quit(const RunningApplication& application) = 0;
};

} // namespace Platform
