#pragma once

#include <QString>

#include <optional>

namespace Core {

// One fan's speeds in RPM; each absent when unreadable or outside 0...30000.
struct FanReading {
    int id = 0;
    QString name;
    std::optional<double> currentRPM;
    std::optional<double> minimumRPM;
    std::optional<double> maximumRPM;

    bool operator==(const FanReading&) const = default;
};

} // namespace Core
