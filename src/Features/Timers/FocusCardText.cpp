#include "Features/Timers/FocusCardText.h"

#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/TimerFormat.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace Features::Timers {

namespace {

QString focusCardSessions(int count)
{
    return count == 1 ? QStringLiteral("1 session") : QStringLiteral("%1 sessions").arg(count);
}

} // namespace

QString FocusCardText::today(int count, double seconds)
{
    if (seconds >= 60)
        return TimerFormat::worked(seconds) + QStringLiteral(" today, ") + focusCardSessions(count);
    return focusCardSessions(count) + QStringLiteral(" today");
}

std::optional<QString> FocusCardText::cycleLine(std::optional<FocusPhase> phase, int completed, int every)
{
    if (every <= 0)
        return std::nullopt;
    const int next = std::min(every, completed + 1);
    if (!phase) {
        if (completed <= 0)
            return std::nullopt;
        return QStringLiteral("Next: session %1 of %2").arg(next).arg(every);
    }
    switch (*phase) {
    case FocusPhase::work: return QStringLiteral("Session %1 of %2").arg(next).arg(every);
    case FocusPhase::rest: return QStringLiteral("Next: session %1 of %2").arg(next).arg(every);
    case FocusPhase::longRest: return QStringLiteral("Then the sessions start over");
    }
    return std::nullopt;
}

QString FocusCardText::weekTotal(const QList<FocusDay>& days)
{
    int count = 0;
    double seconds = 0;
    for (const FocusDay& day : days) {
        count += day.count;
        seconds += day.seconds;
    }
    if (seconds >= 60)
        return TimerFormat::worked(seconds) + QStringLiteral(" in 7 days, ") + focusCardSessions(count);
    return focusCardSessions(count) + QStringLiteral(" in 7 days");
}

QString FocusCardText::spokenWeek(const QList<FocusDay>& days, const TimerCalendar& calendar, const QLocale& locale)
{
    QStringList parts;
    for (const FocusDay& day : days) {
        QString part = weekdayName(day, calendar, locale);
        if (day.count < 1)
            part += QStringLiteral(" none");
        else if (day.seconds >= 60)
            part += QLatin1Char(' ') + TimerFormat::worked(day.seconds);
        else
            part += QLatin1Char(' ') + QString::number(day.count);
        parts << part;
    }
    return QStringLiteral("Focus in the last seven days: ") + parts.join(QStringLiteral(", ")) + QStringLiteral(". ")
         + weekTotal(days);
}

QString FocusCardText::weekdayLetter(const FocusDay& day, const TimerCalendar& calendar, const QLocale& locale)
{
    return locale.standaloneDayName(calendar.dateOf(day.day).dayOfWeek(), QLocale::NarrowFormat);
}

QString FocusCardText::weekdayName(const FocusDay& day, const TimerCalendar& calendar, const QLocale& locale)
{
    return locale.standaloneDayName(calendar.dateOf(day.day).dayOfWeek(), QLocale::LongFormat);
}

} // namespace Features::Timers
