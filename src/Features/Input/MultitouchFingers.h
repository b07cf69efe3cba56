#pragma once

#include "Features/Input/FingerState.h"

namespace Features::Input {

// Fingers resting on the touchpad. Touchpads stay with the desktop and are
// never opened here, so no count is ever known and the readings say there
// are no touch devices: the click filter covers every mouse, and the
// three-finger middle click is unavailable.
class MultitouchFingers {
public:
    bool isAvailable() const { return false; }
    // Holders of the watch; the first starts it, the last stops it.
    void acquire() { ++m_users; }
    void release()
    {
        if (m_users > 0)
            --m_users;
    }
    int users() const { return m_users; }
    // Callable from the input-tap thread.
    static FingerState reading() { return {false, 0, true}; }

private:
    int m_users = 0;
};

} // namespace Features::Input
