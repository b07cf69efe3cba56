#pragma once

#include "Base/Result.h"
#include "Platform/Desktop/Session/SessionDialog.h"

#include <functional>

namespace Platform {

// What the session itself does on request: lock the screen, suspend, start
// the screen saver, show its own dialog before restarting, shutting down or
// logging out. Each answer comes once, on the GUI thread, within 5 seconds.
class SessionActions {
public:
    using Done = std::function<void(Base::Result<void>)>;

    virtual ~SessionActions() = default;

    virtual void lockScreen(Done done) = 0;
    virtual void suspend(Done done) = 0;
    virtual void startScreenSaver(Done done) = 0;
    virtual void showDialog(SessionDialog dialog, Done done) = 0;
    // Whether a session service that shows those dialogs is there; the
    // answer comes once, on the GUI thread, without the caller waiting.
    virtual void checkDialogs(std::function<void(bool offered)> done) { done(true); }
    // Whether a service that locks the screen is there, told the same way.
    virtual void checkLock(std::function<void(bool offered)> done) { done(true); }
};

} // namespace Platform
