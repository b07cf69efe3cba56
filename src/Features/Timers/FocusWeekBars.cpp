#include "Features/Timers/FocusWeekBars.h"

#include "Features/Timers/TimerFormat.h"

#include <algorithm>

namespace Features::Timers {

double FocusWeekBars::fraction(const FocusDay& day, const QList<FocusDay>& days)
{
    int most = 0;
    double longest = 0;
    for (const FocusDay& each : days) {
        most = std::max(most, each.count);
        longest = std::max(longest, each.seconds);
    }
    if (longest >= 60)
        return day.seconds / longest;
    return double(day.count) / double(std::max(most, 1));
}

QList<FocusWeekBars::Column> FocusWeekBars::columns(const QList<FocusDay>& days)
{
    QList<Column> columns;
    for (qsizetype index = 0; index < days.size(); ++index) {
        const FocusDay& day = days[index];
        Column column;
        column.isToday = index == days.size() - 1;
        if (day.count < 1) {
            column.value = QStringLiteral(" ");
        } else {
            column.value = day.seconds >= 60 ? TimerFormat::workedShort(day.seconds) : QString::number(day.count);
            column.height = std::max(minimumHeight, std::clamp(fraction(day, days), 0.0, 1.0) * trackHeight);
        }
        columns.append(column);
    }
    return columns;
}

bool FocusWeekBars::hasSessions(const QList<FocusDay>& days)
{
    return std::any_of(days.begin(), days.end(), [](const FocusDay& day) { return day.count > 0; });
}

} // namespace Features::Timers
