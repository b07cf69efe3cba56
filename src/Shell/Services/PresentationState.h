#pragma once

namespace Shell {

// Whether the screen is being shown to others (presentation mode), for
// features that hold back meanwhile. GUI thread.
class PresentationState {
public:
    virtual ~PresentationState() = default;

    virtual bool isPresenting() const = 0;
};

} // namespace Shell
