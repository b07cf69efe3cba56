#include "Features/WaterReminder/WaterCharacterPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Features::WaterReminder {

namespace {

using Pose = WaterCharacterPose;
constexpr double waterPi = std::numbers::pi;

double S(double x)
{
    return Pose::smooth(x);
}

// The eased distance and stride strength of both walks.
struct WaterWalkEase {
    double distance;
    double stride;
};

WaterWalkEase waterWalkEase(double q)
{
    if (q < 0)
        return {0, 1};
    if (q <= 0.75)
        return {(8.0 / 7.0) * q, 1};
    if (q < 1) {
        const double f = 4 * (q - 0.75);
        return {6.0 / 7.0 + (2.0 / 7.0) * (f - f * f / 2), 1 - 4 * (q - 0.75)};
    }
    return {1, 0};
}

Pose waterWalkingPose(double g, double phi, double p)
{
    Pose pose;
    pose.stepPhase = phi;
    pose.gait = g;
    pose.squash = 0.03 * g * std::cos(2 * phi);
    pose.tipSway = g * (2.5 * std::sin(phi - 0.9) - 3 + std::sin(2 * phi - 0.9));
    pose.blink = p >= 0.42 ? std::sin(waterPi * Pose::clamp((p - 0.42) / 0.05)) : 0;
    pose.opacity = 1;
    pose.facing = 0;
    pose.eyes = Pose::Eyes::open;
    return pose;
}

} // namespace

double WaterCharacterPose::clamp(double x)
{
    if (!(x >= 0))
        return 0;
    return x >= 1 ? 1 : x;
}

double WaterCharacterPose::smooth(double x)
{
    const double t = clamp(x);
    return t * t * (3 - 2 * t);
}

WaterCharacterPose WaterCharacterPose::at(double x)
{
    if (x < 0)
        return walkIn(0);
    if (x < 0.34)
        return walkIn(x / 0.34);
    if (x < 0.68)
        return drink((x - 0.34) / 0.34);
    if (x < 1)
        return walkOut((x - 0.68) / 0.32);
    return walkOut(1);
}

WaterCharacterPose WaterCharacterPose::walkIn(double p)
{
    const WaterWalkEase ease = waterWalkEase(p);
    Pose pose = waterWalkingPose(ease.stride, 12 * waterPi * ease.distance, p);
    pose.travel = 0.5 * ease.distance;
    pose.waterLevel = 0.85;
    pose.mouthOpen = 0.35;
    return pose;
}

WaterCharacterPose WaterCharacterPose::walkOut(double p)
{
    const WaterWalkEase ease = waterWalkEase(1 - p);
    Pose pose = waterWalkingPose(ease.stride, 12 * waterPi * (1 - ease.distance), p);
    pose.travel = 0.5 + 0.5 * (1 - ease.distance);
    pose.waterLevel = 0.28;
    pose.mouthOpen = 0.6;
    return pose;
}

WaterCharacterPose WaterCharacterPose::drink(double p)
{
    const double A = clamp((p - 0.02) / 0.1);
    const double D = clamp((p - 0.78) / 0.12);
    const double V = clamp(p / 0.2);
    const double F = S(p / 0.04) - S((p - 0.14) / 0.06);
    const double holding = S((p - 0.17) / 0.14) - S((p - 0.61) / 0.14);
    const double emptying = S((p - 0.32) / 0.28);
    Pose pose;
    pose.travel = 0.5;
    pose.opacity = 1;
    pose.hop = 4 * std::sin(waterPi * A) + 3.5 * std::sin(waterPi * D);
    pose.squash = -0.06 * std::sin(waterPi * A) - 0.05 * std::sin(waterPi * D);
    pose.lean = 0.2 * holding;
    pose.tipSway = 3 * std::sin(2 * waterPi * V) * (1 - V);
    pose.reach = S((p - 0.16) / 0.14) - S((p - 0.62) / 0.14);
    pose.glassTilt = (1.75 + 0.5 * emptying) * holding;
    pose.waterLevel = 0.85 - 0.57 * emptying;
    pose.facing = F + S((p - 0.74) / 0.06) - S((p - 0.92) / 0.08);
    pose.eyes = S((p - 0.16) / 0.14) > 0.5 && S((p - 0.92) / 0.08) < 0.5 ? Eyes::arcs : Eyes::open;
    pose.mouthOpen = 0.35 + 0.45 * F + 0.65 * S((p - 0.74) / 0.06) - 0.4 * S((p - 0.92) / 0.08);
    pose.cheer = 0.6 * (S((p - 0.76) / 0.06) - S((p - 0.9) / 0.06));
    pose.attention = S((p - 0.02) / 0.04) - S((p - 0.14) / 0.06);
    pose.sparkle = S((p - 0.77) / 0.06) - S((p - 0.9) / 0.07);
    pose.splash = clamp((p - 0.38) / 0.18);
    pose.bubble = S(p / 0.07) - S((p - 0.9) / 0.08);
    return pose;
}

WaterCharacterPose WaterCharacterPose::still(double progress)
{
    const double x = clamp(progress);
    Pose pose;
    pose.opacity = S(x / 0.08) - S((x - 0.92) / 0.08);
    pose.travel = 0.5;
    pose.waterLevel = 0.85;
    pose.facing = 1;
    pose.eyes = Eyes::open;
    pose.mouthOpen = 0.7;
    pose.bubble = 1;
    return pose;
}

std::optional<WaterCharacterPose> WaterCharacterPose::leaving(const WaterCharacterPose& from, double t, bool celebrates)
{
    const double delay = celebrates ? 0.6 : 0;
    Pose pose;
    pose.mouthOpen = 0;
    pose.waterLevel = 0;
    if (celebrates && t < 0.6) {
        const double s = std::sin(waterPi * t / 0.6);
        pose.travel = from.travel;
        pose.hop = 9 * s;
        pose.squash = -0.08 * s;
        pose.cheer = std::min(1.4 * s, 1.0);
        pose.sparkle = std::min(1.6 * s, 1.0);
        pose.facing = 1;
        pose.eyes = Eyes::arcs;
        pose.mouthOpen = 1;
        pose.opacity = 1;
        pose.waterLevel = std::min(0.28, from.waterLevel);
        return pose;
    }
    const double u = t - delay;
    const double d = u * leavingSpeed;
    pose.travel = from.travel + d;
    if (!(pose.travel < 1))
        return std::nullopt;
    pose.stepPhase = 24 * waterPi * d;
    pose.gait = S(u / 0.4);
    pose.squash = 0.03 * pose.gait * std::cos(2 * pose.stepPhase);
    pose.tipSway = pose.gait * (2.5 * std::sin(pose.stepPhase - 0.9) - 3 + std::sin(2 * pose.stepPhase - 0.9));
    pose.facing = 0;
    pose.eyes = Eyes::open;
    pose.opacity = 1;
    if (celebrates) {
        pose.mouthOpen = 0.8;
        pose.waterLevel = std::min(0.28, from.waterLevel);
        pose.droop = 0;
        pose.squash += 0.1 * std::sin(waterPi * clamp(u / 0.2));
    } else {
        pose.mouthOpen = 0.35;
        pose.waterLevel = from.waterLevel;
        pose.droop = S(t / 0.3);
    }
    return pose;
}

} // namespace Features::WaterReminder
