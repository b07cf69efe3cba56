#pragma once

#include "Features/Input/Mouse/FingerState.h"

namespace Platform {
class TouchpadContacts;
}

namespace Features::Input {

// Fingers resting on the touchpads, watched only while somebody holds the
// watch. The touchpads are read, never taken from the desktop.
class MultitouchFingers {
public:
    explicit MultitouchFingers(Platform::TouchpadContacts& contacts) : m_contacts(contacts) {}

    bool isAvailable() const;
    // Holders of the watch; the first starts it, the last stops it.
    void acquire();
    void release();
    int users() const { return m_users; }
    // Callable from the input-tap thread.
    FingerState reading() const;
    FingerSource source() const
    {
        return [this] { return reading(); };
    }

private:
    Platform::TouchpadContacts& m_contacts;
    int m_users = 0;
};

} // namespace Features::Input
