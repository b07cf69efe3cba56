#pragma once

#include <cstdint>

namespace Features::Input {

// The eased run of pixel scrolls one or more wheel notches become. A notch
// during a run restarts the curve, carrying what was not sent yet; the
// pixels of a run add up exactly to its rounded totals.
struct SmoothScrollAnimator {
    struct Step {
        int64_t dy = 0;
        int64_t dx = 0;
        bool operator==(const Step&) const = default;
    };

    double duration = 0.15;
    double remainingY = 0;
    double remainingX = 0;
    double totalY = 0;
    double totalX = 0;
    int64_t sentY = 0;
    int64_t sentX = 0;
    double start = 0;
    bool isActive = false;

    // Times in seconds.
    void add(double dy, double dx, double now);
    Step step(double now);

    bool operator==(const SmoothScrollAnimator&) const = default;
};

} // namespace Features::Input
