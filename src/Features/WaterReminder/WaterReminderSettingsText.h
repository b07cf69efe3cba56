#pragma once

#include <QString>

namespace Features::WaterReminder {

// The water reminder pane's texts.
class WaterReminderSettingsText {
public:
    static QString intervalTitle(int minutes);
    // The hour in the locale's short time format ("9:00 AM", "21:00").
    static QString hourTitle(int hour);
    static QString footer(int startHour, int endHour);
};

} // namespace Features::WaterReminder
