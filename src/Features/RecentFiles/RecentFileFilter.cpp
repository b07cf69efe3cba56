#include "Features/RecentFiles/RecentFileFilter.h"

#include <QTimeZone>

namespace Features::RecentFiles {

bool RecentFileFilter::passesAge(const QDateTime& modifiedAt, const QDateTime& now) const
{
    const QDate today = now.date();
    const QDate day = modifiedAt.toTimeZone(now.timeZone()).date();
    switch (age) {
    case RecentFileAge::any: return true;
    case RecentFileAge::today: return day == today;
    case RecentFileAge::yesterday: return day == today.addDays(-1);
    // From the start of the day six days back; files dated ahead pass too.
    case RecentFileAge::thisWeek: return modifiedAt >= today.addDays(-6).startOfDay(now.timeZone());
    }
    return false;
}

} // namespace Features::RecentFiles
