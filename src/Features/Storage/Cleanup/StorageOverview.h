#pragma once

#include "Features/Storage/Cleanup/DiskKeptSpace.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

class DiskCleanupModel;
struct DiskVolumeSpace;

// What the storage overview card shows, derived afresh from the cleanup
// model and the applications' size: the donut's slices, the three totals and
// the volume's usage line.
struct StorageOverview {
    struct Slice {
        QString id;
        qint64 bytes = 0;
        QColor colour;
        bool operator==(const Slice&) const = default;
    };
    struct Total {
        QString title;
        qint64 bytes = 0;
        QColor colour;
        QString note;
        bool operator==(const Total&) const = default;
    };

    QString volumeName;
    QString volumeLine;
    qint64 whole = 0; // the volume's total, 0 without one
    qint64 safeTotal = 0;
    std::optional<DiskKeptSpace> kept;
    QList<Slice> slices;
    QList<Total> totals;

    static StorageOverview make(const DiskCleanupModel& model, std::optional<qint64> applicationsBytes);
    static QString usageLine(const std::optional<DiskVolumeSpace>& volume);
    static QColor appsColour();
    static QColor elseColour();
};

} // namespace Features::Storage
