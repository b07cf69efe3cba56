#include "Features/KeepAwake/KeepAwakeCardModel.h"

#include "Features/KeepAwake/KeepAwakeLabels.h"

#include <QSet>

#include <cmath>

namespace Features::KeepAwake {

namespace {

// The earliest of `instants` strictly after `after`.
std::optional<QDateTime> earliestAfter(const QList<QDateTime>& instants, const QDateTime& after)
{
    std::optional<QDateTime> best;
    for (const QDateTime& instant : instants)
        if (instant > after && (!best || instant < *best))
            best = instant;
    return best;
}

} // namespace

const QList<KeepAwakeCardModel::Preset>& KeepAwakeCardModel::presets()
{
    static const QList<Preset> all{
        {QStringLiteral("15m"), QStringLiteral("15 minutes"), 900},
        {QStringLiteral("30m"), QStringLiteral("30 minutes"), 1800},
        {QStringLiteral("1h"), QStringLiteral("1 hour"), 3600},
        {QStringLiteral("2h"), QStringLiteral("2 hours"), 7200},
        {QStringLiteral("4h"), QStringLiteral("4 hours"), 14400},
        {QStringLiteral("8h"), QStringLiteral("8 hours"), 28800},
    };
    return all;
}

KeepAwakeCardModel::KeepAwakeCardModel(Clock now, std::optional<QTimeZone> zone, QLocale locale)
    : m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
    , m_zone(zone ? *zone : QTimeZone::systemTimeZone())
    , m_locale(std::move(locale))
{
}

QList<QDateTime> KeepAwakeCardModel::instantsOf(QDate date, QTime time, const QTimeZone& zone)
{
    const QDateTime naive(date, time, Qt::UTC);
    QSet<int> offsets;
    for (int days : {-1, 0, 1})
        offsets.insert(zone.offsetFromUtc(naive.addDays(days)));
    QList<QDateTime> instants;
    for (int offset : offsets) {
        const QDateTime instant = naive.addSecs(-offset);
        const QDateTime local = instant.toTimeZone(zone);
        if (local.date() == date && local.time() == time && !instants.contains(instant))
            instants.append(instant);
    }
    if (instants.isEmpty()) {
        // Skipped by a change of offset: the first time that exists after it.
        const QTimeZone::OffsetData change = zone.nextTransition(naive.addDays(-1));
        if (change.atUtc.isValid()) {
            const QDateTime local = change.atUtc.toTimeZone(zone);
            if (local.date() == date && local.time() > time)
                instants.append(change.atUtc.toUTC());
        }
    }
    return instants;
}

QTime KeepAwakeCardModel::localTime(const QDateTime& instant) const
{
    return instant.toTimeZone(m_zone).time();
}

QDateTime KeepAwakeCardModel::nextHour() const
{
    const QDateTime now = m_now();
    const QDateTime local = now.toTimeZone(m_zone);
    const QDateTime hour(local.date(), QTime(local.time().hour(), 0), Qt::UTC);
    QList<QDateTime> candidates;
    for (int hours = 0; hours <= 3; ++hours) {
        const QDateTime wall = hour.addSecs(hours * 3600);
        candidates += instantsOf(wall.date(), wall.time(), m_zone);
    }
    return earliestAfter(candidates, now).value_or(now.addSecs(3600));
}

std::optional<QDateTime> KeepAwakeCardModel::chosenEnd(QTime time) const
{
    if (!time.isValid())
        return std::nullopt;
    const QTime wanted(time.hour(), time.minute());
    const QDateTime now = m_now();
    const QDate today = now.toTimeZone(m_zone).date();
    QList<QDateTime> candidates;
    for (int days = 0; days <= 2; ++days)
        candidates += instantsOf(today.addDays(days), wanted, m_zone);
    const std::optional<QDateTime> end = earliestAfter(candidates, now);
    if (!end || now.msecsTo(*end) < 60'000)
        return std::nullopt;
    return end;
}

QString KeepAwakeCardModel::untilNote(QTime time) const
{
    const std::optional<QDateTime> end = chosenEnd(time);
    if (!end)
        return QStringLiteral("Under a minute away");
    const QDateTime now = m_now();
    const QString left = KeepAwakeLabels::duration(int(now.secsTo(*end)));
    if (end->toTimeZone(m_zone).date() != now.toTimeZone(m_zone).date())
        return QStringLiteral("Tomorrow, ") + left;
    return left;
}

std::optional<double> KeepAwakeCardModel::startSeconds(QTime time) const
{
    const std::optional<QDateTime> end = chosenEnd(time);
    if (!end)
        return std::nullopt;
    const double seconds = double(m_now().msecsTo(*end)) / 1000;
    return seconds >= 60 ? std::optional(seconds) : std::nullopt;
}

QString KeepAwakeCardModel::subtitle(bool isActive, std::optional<int> secondsRemaining,
                                     const std::optional<QDateTime>& endsAt, bool allowsDisplaySleep) const
{
    if (isActive && !secondsRemaining)
        return QStringLiteral("On until switched off");
    if (isActive) {
        QString text = KeepAwakeLabels::duration(*secondsRemaining) + QStringLiteral(" left");
        if (endsAt)
            text += QStringLiteral(", until ") + KeepAwakeLabels::clock(*endsAt, m_locale, m_zone);
        return text;
    }
    if (allowsDisplaySleep)
        return QStringLiteral("The display may still sleep");
    return QStringLiteral("The computer and its display stay on");
}

} // namespace Features::KeepAwake
