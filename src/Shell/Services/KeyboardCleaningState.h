#pragma once

namespace Shell {

// Whether keyboard cleaning holds the keys now, for features that hold
// back meanwhile. GUI thread.
class KeyboardCleaningState {
public:
    virtual ~KeyboardCleaningState() = default;

    virtual bool isCleaning() const = 0;
};

} // namespace Shell
