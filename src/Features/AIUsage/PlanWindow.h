#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace Features::AIUsage {

// One usage window of a plan: how full it is, in percent as the source said.
struct PlanWindow {
    QString title;
    double usedPercent = 0;
    std::optional<QDateTime> resetsAt;

    bool operator==(const PlanWindow&) const = default;

    // "30 minute window", "5 hour window", "7 day window".
    static QString titleForMinutes(int64_t minutes);
};

} // namespace Features::AIUsage
