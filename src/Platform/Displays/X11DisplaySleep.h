#pragma once

#include "Platform/Displays/DisplaySleep.h"

#include <QByteArray>
#include <QTimer>

#include <memory>

namespace Platform::Linux {

class X11DisplayConnection;

// DPMS on the X display: the keyboard and pointer are asked every 50 ms
// until nothing is held (at most 5 s), then the displays are forced off.
class X11DisplaySleep : public DisplaySleep {
public:
    X11DisplaySleep();
    explicit X11DisplaySleep(QByteArray displayName);
    ~X11DisplaySleep() override;

    void sleepWhenReleased(Done done) override;

    // Whether a keymap reply's 32 bytes or a pointer's button mask say
    // something is held.
    static bool anythingHeld(const uint8_t (&keys)[32], uint16_t pointerMask);

private:
    void check();
    Base::Result<void> forceOff();
    void finish(Base::Result<void> result);

    std::unique_ptr<X11DisplayConnection> m_display;
    QTimer m_poll;
    int m_polls = 0;
    std::vector<Done> m_waiting;
};

} // namespace Platform::Linux
