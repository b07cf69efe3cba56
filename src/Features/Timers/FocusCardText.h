#pragma once

#include "Features/Timers/FocusDay.h"
#include "Features/Timers/FocusPhase.h"

#include <QList>
#include <QString>

#include <optional>

class QLocale;

namespace Features::Timers {

class TimerCalendar;

// The focus card's sentences. Weekday names come from the locale by each
// day's own date, so neither the locale's first weekday nor a list index
// can shift them.
class FocusCardText {
public:
    static QString today(int count, double seconds);
    // Where the person stands in the cycle; none when long breaks are off
    // or nothing has started.
    static std::optional<QString> cycleLine(std::optional<FocusPhase> phase, int completed, int every);
    static QString weekTotal(const QList<FocusDay>& days);
    static QString spokenWeek(const QList<FocusDay>& days, const TimerCalendar& calendar, const QLocale& locale);
    static QString weekdayLetter(const FocusDay& day, const TimerCalendar& calendar, const QLocale& locale);
    static QString weekdayName(const FocusDay& day, const TimerCalendar& calendar, const QLocale& locale);
};

} // namespace Features::Timers
