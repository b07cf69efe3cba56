#include "Features/Timers/TimerCalendar.h"

#include <QDateTime>

#include <cmath>

namespace Features::Timers {

namespace {

QDateTime timerMoment(double date, const std::optional<QTimeZone>& zone)
{
    const auto msecs = qint64(std::floor(date * 1000.0));
    return zone ? QDateTime::fromMSecsSinceEpoch(msecs, *zone) : QDateTime::fromMSecsSinceEpoch(msecs, Qt::LocalTime);
}

double timerDayStart(const QDate& day, const std::optional<QTimeZone>& zone)
{
    const QDateTime start = zone ? day.startOfDay(*zone) : day.startOfDay(Qt::LocalTime);
    return double(start.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace

double TimerCalendar::startOfDay(double date) const
{
    return timerDayStart(timerMoment(date, m_zone).date(), m_zone);
}

std::optional<double> TimerCalendar::dayAfter(double dayStart, int days) const
{
    const QDate day = timerMoment(dayStart, m_zone).date().addDays(days);
    if (!day.isValid())
        return std::nullopt;
    return timerDayStart(day, m_zone);
}

bool TimerCalendar::sameDay(double a, double b) const
{
    return timerMoment(a, m_zone).date() == timerMoment(b, m_zone).date();
}

QDate TimerCalendar::dateOf(double date) const
{
    return timerMoment(date, m_zone).date();
}

} // namespace Features::Timers
