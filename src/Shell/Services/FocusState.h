#pragma once

namespace Shell {

// Whether a focus session's work stretch runs now, not paused, for
// features that keep from interrupting it. GUI thread.
class FocusState {
public:
    virtual ~FocusState() = default;

    virtual bool isFocusWorking() const = 0;
};

} // namespace Shell
