#pragma once

#include "Platform/Desktop/Session/SessionPresence.h"

#include <QByteArray>

#include <memory>

namespace Platform::Linux {

class X11DisplayConnection;

// Idle time from the X server's screen saver extension, display sleep from
// its power saving (DPMS), the lock from logind's session (`LockedHint`),
// else the desktop's screen saver (`GetActive`); the bus questions are
// asked without waiting.
class X11SessionPresence : public SessionPresence {
public:
    X11SessionPresence();
    explicit X11SessionPresence(QByteArray displayName);
    ~X11SessionPresence() override;

    std::optional<double> idleSeconds() override;
    bool displayAsleep() override;
    void screenLocked(Locked answer) override;

private:
    std::unique_ptr<X11DisplayConnection> m_display;
};

} // namespace Platform::Linux
