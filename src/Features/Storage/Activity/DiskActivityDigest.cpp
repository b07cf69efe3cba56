#include "Features/Storage/Activity/DiskActivityDigest.h"

#include "Core/Storage/DiskActivityLog.h"

#include <QLocale>
#include <QMap>

#include <algorithm>

namespace Features::Storage {

namespace {

QList<Core::DiskActivityEvent> newestFirst(QList<Core::DiskActivityEvent> events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const Core::DiskActivityEvent& left, const Core::DiskActivityEvent& right) { return left.date > right.date; });
    return events;
}

QString counted(qint64 count, const QString& number, const QString& singular, const QString& plural)
{
    return count == 1 ? QStringLiteral("1 ") + singular : number + u' ' + plural;
}

} // namespace

qint64 DiskActivityDigest::Day::givenBack() const
{
    qint64 total = 0;
    for (const Core::DiskActivityEvent& event : events) {
        if (event.givesBack())
            total += event.bytes;
    }
    return total;
}

QList<DiskActivityDigest::Day> DiskActivityDigest::days(const QList<Core::DiskActivityEvent>& events, const QTimeZone& zone)
{
    QMap<QDateTime, QList<Core::DiskActivityEvent>> byDay;
    for (const Core::DiskActivityEvent& event : events)
        byDay[event.date.toTimeZone(zone).date().startOfDay(zone)].append(event);
    QList<Day> result;
    for (auto day = byDay.cbegin(); day != byDay.cend(); ++day)
        result.prepend({day.key(), newestFirst(day.value())});
    return result;
}

qint64 DiskActivityDigest::thisMonth(const QList<Core::DiskActivityEvent>& events, const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = now.toTimeZone(zone).date();
    const QDateTime monthStart = QDate(today.year(), today.month(), 1).startOfDay(zone);
    if (!monthStart.isValid())
        return 0;
    qint64 total = 0;
    for (const Core::DiskActivityEvent& event : events) {
        if (event.givesBack() && monthStart <= event.date && event.date <= now)
            total += event.bytes;
    }
    return total;
}

QList<qint64> DiskActivityDigest::weeklyTotals(const QList<Core::DiskActivityEvent>& events, int weeks, const QDateTime& now,
                                               Qt::DayOfWeek firstDayOfWeek, const QTimeZone& zone)
{
    QList<qint64> totals;
    for (const Core::DiskActivityLog::Week& week : Core::DiskActivityLog::weekly(events, weeks, now, firstDayOfWeek, zone)) {
        qint64 total = 0;
        for (const qint64 bytes : week.byKind)
            total += bytes;
        totals.append(total);
    }
    return totals;
}

QList<Core::DiskActivityEvent> DiskActivityDigest::recentScans(const QList<Core::DiskActivityEvent>& events, int limit)
{
    QList<Core::DiskActivityEvent> scans;
    for (const Core::DiskActivityEvent& event : events) {
        if (event.kind == Core::DiskActivityEvent::Kind::scan)
            scans.append(event);
    }
    return newestFirst(scans).mid(0, std::max(0, limit));
}

QString DiskActivityDigest::title(const Core::DiskActivityEvent& event)
{
    const QString plain = QString::number(event.count);
    switch (event.kind) {
    case Core::DiskActivityEvent::Kind::cleanup:
        return QStringLiteral("Moved ") + counted(event.count, plain, QStringLiteral("item"), QStringLiteral("items"))
               + QStringLiteral(" to the Trash");
    case Core::DiskActivityEvent::Kind::uninstall:
        return QStringLiteral("Uninstalled ")
               + (event.summary.startsWith(QLatin1String("Files ")) ? QStringLiteral("the files of an app") : event.summary);
    case Core::DiskActivityEvent::Kind::compress:
        return QStringLiteral("Compressed ") + counted(event.count, plain, QStringLiteral("file"), QStringLiteral("files"));
    case Core::DiskActivityEvent::Kind::scan:
        // The count is of the candidates found, not of the files looked at.
        return QStringLiteral("Found ") + counted(event.count, QLocale().toString(event.count), QStringLiteral("item"), QStringLiteral("items"));
    }
    return {};
}

} // namespace Features::Storage
