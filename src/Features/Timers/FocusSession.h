#pragma once

#include "Features/Timers/FocusPhase.h"

#include <optional>

namespace Features::Timers {

// The current focus phase and the break rules the session started with.
struct FocusSession {
    FocusPhase phase = FocusPhase::work;
    double phaseDuration = 0;
    std::optional<double> endDate;
    std::optional<double> pausedRemaining;
    double breakDuration = 0;
    std::optional<double> longBreakDuration;
    std::optional<int> longBreakEvery;
    std::optional<double> extended;

    double remaining(double at) const;
    bool isBreak() const { return phase != FocusPhase::work; }
    // The same rules, a new running phase from `at`.
    FocusSession nextPhase(FocusPhase next, double length, double at) const;

    bool operator==(const FocusSession&) const = default;
};

} // namespace Features::Timers
