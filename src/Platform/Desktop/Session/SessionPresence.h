#pragma once

#include <functional>
#include <optional>

namespace Platform {

// Whether anybody is at the computer: the time since the last input, whether
// the displays sleep, whether the session's screen is locked. Each reading
// that cannot be taken says so (none, or false), so it never counts as
// someone being away. GUI thread; the first two wait at most a tenth of a
// second on the display server.
class SessionPresence {
public:
    using Locked = std::function<void(bool locked)>;

    virtual ~SessionPresence() = default;

    virtual std::optional<double> idleSeconds() = 0;
    // Power saving is on and the displays are not on.
    virtual bool displayAsleep() = 0;
    // Answers once on the GUI thread; may answer late, or before returning.
    virtual void screenLocked(Locked answer) = 0;
};

} // namespace Platform
