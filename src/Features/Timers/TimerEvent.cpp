#include "Features/Timers/TimerEvent.h"

#include "Features/Timers/TimerFormat.h"

namespace Features::Timers {

TimerEvent TimerEvent::timerEnded(CountdownTimer timer, double at)
{
    return TimerEvent{Kind::timerEnded, at, std::move(timer), 0, std::nullopt};
}

TimerEvent TimerEvent::workEnded(double at, int sessionsToday, std::optional<double> longBreak)
{
    return TimerEvent{Kind::workEnded, at, std::nullopt, sessionsToday, longBreak};
}

TimerEvent TimerEvent::breakEnded(double at)
{
    return TimerEvent{Kind::breakEnded, at, std::nullopt, 0, std::nullopt};
}

QString TimerEvent::sentence() const
{
    switch (kind) {
    case Kind::timerEnded:
        return (timer ? timer->title() : QString()) + QStringLiteral(" is done");
    case Kind::workEnded: {
        const QString today = QString::number(sessionsToday) + QStringLiteral(" today");
        if (!longBreak)
            return QStringLiteral("Focus session done, time for a break (") + today + QLatin1Char(')');
        const qint64 minutes = TimerFormat::rounded(*longBreak / 60.0);
        const QString length = minutes == 1 ? QStringLiteral("1 minute") : QString::number(minutes) + QStringLiteral(" minutes");
        return QStringLiteral("Focus session done. Long break, ") + length + QStringLiteral(" (") + today + QLatin1Char(')');
    }
    case Kind::breakEnded:
        return QStringLiteral("Break over");
    }
    return QString();
}

} // namespace Features::Timers
