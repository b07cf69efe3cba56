#pragma once

#include <functional>
#include <optional>

class QObject;

namespace Shell {

// Keeping the computer awake, as other features switch it and show it (the
// Battery section's tile, presenting, the notch hub). GUI thread.
class KeepAwakeControl {
public:
    virtual ~KeepAwakeControl() = default;

    virtual bool isActive() const = 0;
    // What is left of a timed period; none while off or kept until switched off.
    virtual std::optional<int> secondsRemaining() const = 0;
    // Replaces any running period: for `seconds`, or until switched off.
    virtual void activate(std::optional<double> seconds, bool keepsDisplayOn) = 0;
    virtual void deactivate() = 0;
    // Ends a running period, or starts one of the stored default length.
    virtual void toggle() = 0;
    // Calls `changed`, within `context`'s life, whenever it starts, ends or counts down.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
