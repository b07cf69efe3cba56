#include "Features/WaterReminder/WaterHours.h"

#include "Features/WaterReminder/WaterCalendar.h"

namespace Features::WaterReminder {

bool WaterHours::contains(double date, const WaterCalendar& calendar) const
{
    if (startMinute == endMinute)
        return true;
    const int minute = calendar.minuteOfDay(date);
    if (startMinute < endMinute)
        return startMinute <= minute && minute < endMinute;
    return minute >= startMinute || minute < endMinute;
}

double WaterHours::moved(double date, const WaterCalendar& calendar) const
{
    if (contains(date, calendar))
        return date;
    return calendar.nextTime(date, startMinute).value_or(date);
}

} // namespace Features::WaterReminder
