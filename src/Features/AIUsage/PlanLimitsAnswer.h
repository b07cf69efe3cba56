#pragma once

#include "Features/AIUsage/PlanLimits.h"

#include <QString>

#include <optional>

namespace Features::AIUsage {

// A tool's plan limits, or the one sentence that says why none are known.
struct PlanLimitsAnswer {
    std::optional<PlanLimits> limits;
    QString reason; // empty when limits are known

    static PlanLimitsAnswer of(PlanLimits known) { return {std::move(known), {}}; }
    static PlanLimitsAnswer none(QString why) { return {std::nullopt, std::move(why)}; }

    bool hasLimits() const { return limits.has_value(); }

    bool operator==(const PlanLimitsAnswer&) const = default;
};

} // namespace Features::AIUsage
