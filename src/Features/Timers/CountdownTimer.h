#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Timers {

// One countdown. Dates are seconds since 1970; a running countdown has an
// end, a paused one its seconds left.
struct CountdownTimer {
    QUuid id;
    std::optional<QString> label;
    double duration = 0;
    std::optional<double> endDate;
    std::optional<double> pausedRemaining;

    QString title() const;
    double remaining(double at) const;

    bool operator==(const CountdownTimer&) const = default;
};

} // namespace Features::Timers
