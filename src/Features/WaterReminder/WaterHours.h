#pragma once

namespace Features::WaterReminder {

class WaterCalendar;

// The daily window of the water reminder, in minutes of the day: from
// `startMinute` up to but not including `endMinute`. Equal ends mean the
// whole day; an end before the start runs past midnight.
struct WaterHours {
    int startMinute = 540;
    int endMinute = 1260;

    bool contains(double date, const WaterCalendar& calendar) const;
    // The date itself when inside, else the next opening of the window after
    // it (the date unchanged when none is found).
    double moved(double date, const WaterCalendar& calendar) const;

    bool operator==(const WaterHours&) const = default;
};

} // namespace Features::WaterReminder
