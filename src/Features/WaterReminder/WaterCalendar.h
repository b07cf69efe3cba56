#pragma once

#include <QTimeZone>

#include <optional>

namespace Features::WaterReminder {

// Wall-clock minutes for the water reminder's dates (seconds since 1970), in
// a zone, or this computer's local time without one.
class WaterCalendar {
public:
    WaterCalendar() = default;
    explicit WaterCalendar(QTimeZone zone) : m_zone(std::move(zone)) {}

    // Hours times 60 plus minutes on the wall clock; seconds ignored.
    int minuteOfDay(double date) const;
    // The first moment after `date` at which the wall clock reads `minute`
    // (of the day) and 0 seconds. Where that reading is skipped by a clock
    // change, the moment the clock jumps past it; where it comes twice, the
    // first time. None when no such moment is found within a few days.
    std::optional<double> nextTime(double date, int minute) const;

private:
    QTimeZone zone() const;

    std::optional<QTimeZone> m_zone;
};

} // namespace Features::WaterReminder
