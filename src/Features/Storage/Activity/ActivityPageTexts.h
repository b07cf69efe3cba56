#pragma once

#include "Features/Storage/Activity/DiskActivityDigest.h"
#include "Core/Storage/DiskActivityEvent.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Features/Storage/Activity/StorageChange.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

// What the Cleanup History page writes and counts, from the activity log and
// the storage snapshots, against a clock the page is given.
class ActivityPageTexts {
public:
    static constexpr int listedDays = 30;
    static constexpr int changesPerList = 5;
    static constexpr int weeks = 12;
    static constexpr int stripScans = 16;

    struct WeekBar {
        QDateTime week;
        Core::DiskActivityEvent::Kind kind = Core::DiskActivityEvent::Kind::cleanup;
        qint64 bytes = 0;
        bool operator==(const WeekBar&) const = default;

        // The seconds since 1970 of the week's start, then the kind's name.
        QString id() const;
    };

    struct Snapshots {
        std::optional<QString> badge;
        std::optional<QString> since; // only with two snapshots or more
        QString message; // what stands in for the lists; empty while they show
        QList<StorageChange> grew;
        QList<StorageChange> shrank;
        bool operator==(const Snapshots&) const = default;
    };

    // "3.2 s" under ten seconds, "43 s" from there; "—" for no real number.
    static QString seconds(double duration);
    // "2 hours ago", "in 3 days", "now".
    static QString relative(const QDateTime& date, const QDateTime& now);
    static QString lastScanText(const Core::DiskActivityEvent& scan, const QDateTime& now);
    static QString subtitle(qint64 totalGivenBack);
    static QString size(qint64 bytes);
    // The unit after a count: "cleanup" for one, else "cleanups".
    static QString counted(qint64 count, const QString& one, const QString& many);
    static QString thisMonthText(qint64 bytes);
    static QString smallerCopiesText(qint64 count);
    // "Since March 2025" from the earliest cleanup or uninstall.
    static QString sinceText(const QList<Core::DiskActivityEvent>& events);

    static QList<WeekBar> weekBars(const QList<Core::DiskActivityLog::Week>& weeks);
    static QString weekLabel(const QDateTime& week, const std::optional<QDateTime>& currentWeek);

    static QString dayTitle(const QDateTime& day, const QDateTime& now);
    static QString eventSubtitle(const Core::DiskActivityEvent& event);
    static QString deltaText(const StorageChange& change);
    static Snapshots snapshots(int kept, const std::optional<QDateTime>& previous, const QList<StorageChange>& changes);

    static QColor kindColour(Core::DiskActivityEvent::Kind kind);
    static QString kindSymbol(Core::DiskActivityEvent::Kind kind);
};

} // namespace Features::Storage
