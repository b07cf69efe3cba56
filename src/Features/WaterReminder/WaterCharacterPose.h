#pragma once

#include <optional>

namespace Features::WaterReminder {

// One frame of the water figure, and the curves that give it for a moment
// of the performance. Pure: no clock, no state.
struct WaterCharacterPose {
    enum class Eyes { open, arcs };

    // 0 just off the left edge, 0.5 the middle, 1 just off the right edge.
    double travel = 0.5;
    double opacity = 1;
    double stepPhase = 0;
    double gait = 0;
    double hop = 0;
    double squash = 0;
    double lean = 0;
    double tipSway = 0;
    double droop = 0;
    double reach = 0;
    double glassTilt = 0;
    double waterLevel = 0.85;
    double facing = 0;
    Eyes eyes = Eyes::open;
    double blink = 0;
    double mouthOpen = 0.35;
    double cheer = 0;
    double attention = 0;
    double sparkle = 0;
    double splash = 0;
    double bubble = 0;

    bool operator==(const WaterCharacterPose&) const = default;

    // The whole performance at progress 0 ... 1.
    static WaterCharacterPose at(double progress);
    // The calm one for Reduce Motion: it fades in and out in the middle.
    static WaterCharacterPose still(double progress);
    // `elapsed` seconds after it was sent away from `from`; none once it has
    // walked off.
    static std::optional<WaterCharacterPose> leaving(const WaterCharacterPose& from, double elapsed, bool celebrates);

    static WaterCharacterPose walkIn(double progress);
    static WaterCharacterPose drink(double progress);
    static WaterCharacterPose walkOut(double progress);

    // Limited to 0 ... 1, NaN reading 0; and its smoothstep.
    static double clamp(double x);
    static double smooth(double x);

    // The leaving walk's speed, a share of the track per second.
    static constexpr double leavingSpeed = 25.0 / 196.0;
};

} // namespace Features::WaterReminder
