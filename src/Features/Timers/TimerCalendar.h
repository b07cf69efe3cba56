#pragma once

#include <QDate>
#include <QTimeZone>

#include <optional>

namespace Features::Timers {

// Calendar days for the timers' dates (seconds since 1970). Days are the
// zone's own, stepped by date, so a week stays seven days across a clock
// change. Without a zone it is the local time of this computer.
class TimerCalendar {
public:
    TimerCalendar() = default;
    explicit TimerCalendar(QTimeZone zone) : m_zone(std::move(zone)) {}

    double startOfDay(double date) const;
    // Start of the day `days` calendar days after the one starting at
    // `dayStart`; nothing when the calendar cannot form it.
    std::optional<double> dayAfter(double dayStart, int days) const;
    bool sameDay(double a, double b) const;
    // The calendar date the moment falls on.
    QDate dateOf(double date) const;

private:
    std::optional<QTimeZone> m_zone;
};

} // namespace Features::Timers
