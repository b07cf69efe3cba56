#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Features::RecentFiles {

// Recent byte counts of each download, for its receiving rate. Times are
// seconds on a clock that does not go back in normal use.
struct DownloadRateTracker {
    struct Sample {
        double time = 0;
        qint64 bytes = 0;
        bool operator==(const Sample&) const = default;
    };

    double window = 3; // seconds of samples kept
    QHash<QString, QList<Sample>> samples;

    // Adds a sample; the rate over the kept samples once they span half a
    // second, else none. A count that fell or a time that went back starts over.
    std::optional<double> record(const QString& id, qint64 bytes, double now);
    void forget(const QSet<QString>& keep);
};

} // namespace Features::RecentFiles
