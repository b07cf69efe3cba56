#pragma once

#include "Core/Storage/DiskActivityEvent.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

namespace Features::Storage {

// What the activity page shows of the disk activity log: the history by day,
// what was given back this month and per week, the latest scans and a title
// per event. Pure; the time zone and the current time are given.
class DiskActivityDigest {
public:
    struct Day {
        QDateTime start;
        QList<Core::DiskActivityEvent> events; // newest first

        qint64 givenBack() const;
        bool operator==(const Day&) const = default;
    };

    static QList<Day> days(const QList<Core::DiskActivityEvent>& events, const QTimeZone& zone);
    static qint64 thisMonth(const QList<Core::DiskActivityEvent>& events, const QDateTime& now, const QTimeZone& zone);
    static QList<qint64> weeklyTotals(const QList<Core::DiskActivityEvent>& events, int weeks, const QDateTime& now,
                                      Qt::DayOfWeek firstDayOfWeek, const QTimeZone& zone);
    static QList<Core::DiskActivityEvent> recentScans(const QList<Core::DiskActivityEvent>& events, int limit);
    static QString title(const Core::DiskActivityEvent& event);
};

} // namespace Features::Storage
