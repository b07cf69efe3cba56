#include "Features/WaterReminder/WaterCalendar.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace Features::WaterReminder {

namespace {

// Far enough either side of a wall-clock reading to see every offset a
// zone could give it.
constexpr qint64 waterOffsetReach = 36 * 3600;

// The moment the wall clock of `zone` reads `wall` (seconds since 1970 as if
// the zone were UTC): the first of two, or where the reading is skipped the
// moment of the jump.
std::optional<qint64> waterWallMoment(const QTimeZone& zone, qint64 wall)
{
    const QDateTime from = QDateTime::fromSecsSinceEpoch(wall - waterOffsetReach, Qt::UTC);
    const QDateTime to = QDateTime::fromSecsSinceEpoch(wall + waterOffsetReach, Qt::UTC);
    QSet<int> offsets{zone.offsetFromUtc(from), zone.offsetFromUtc(to)};
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to);
    for (const QTimeZone::OffsetData& change : changes)
        offsets.insert(change.offsetFromUtc);
    std::optional<qint64> first;
    for (int offset : offsets) {
        const qint64 moment = wall - offset;
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(moment, Qt::UTC)) == offset)
            first = first ? std::min(*first, moment) : moment;
    }
    if (first)
        return first;
    // Skipped: the change whose offset carries the wall clock over it.
    for (const QTimeZone::OffsetData& change : changes) {
        const qint64 at = change.atUtc.toSecsSinceEpoch();
        const int previous = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(at - 1, Qt::UTC));
        if (at + previous <= wall && wall < at + change.offsetFromUtc)
            return at;
    }
    return std::nullopt;
}

} // namespace

QTimeZone WaterCalendar::zone() const
{
    return m_zone ? *m_zone : QTimeZone::systemTimeZone();
}

int WaterCalendar::minuteOfDay(double date) const
{
    if (!std::isfinite(date))
        return 0;
    const QTime time = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(date * 1000.0)), zone()).time();
    return time.isValid() ? time.hour() * 60 + time.minute() : 0;
}

std::optional<double> WaterCalendar::nextTime(double date, int minute) const
{
    if (!std::isfinite(date) || minute < 0 || minute >= 24 * 60)
        return std::nullopt;
    const QTimeZone here = zone();
    const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(date * 1000.0)), here).date();
    if (!day.isValid())
        return std::nullopt;
    for (int ahead = -1; ahead <= 3; ++ahead) {
        const QDateTime wall(day.addDays(ahead), QTime(minute / 60, minute % 60), Qt::UTC);
        const std::optional<qint64> moment = waterWallMoment(here, wall.toSecsSinceEpoch());
        if (moment && double(*moment) > date)
            return double(*moment);
    }
    return std::nullopt;
}

} // namespace Features::WaterReminder
