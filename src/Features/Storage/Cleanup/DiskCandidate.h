#pragma once

#include "Core/Storage/ReclaimableSafety.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace Features::Storage {

// One thing the cleanup offers to move to the Trash, whatever scan found it.
struct DiskCandidate {
    QString path;
    QString name;
    QString detail;
    qint64 bytes = 0;
    Core::ReclaimableSafety safety = Core::ReclaimableSafety::losesState;
    QString explanation;
    std::optional<QDateTime> lastChanged;
    // Measured apart from any candidate around it (a model store inside the
    // user caches), so it is never dropped as lying inside another.
    bool measuredApart = false;

    bool operator==(const DiskCandidate&) const = default;
};

} // namespace Features::Storage

// Its members move as bytes, so lists of many candidates grow without moving
// each one.
Q_DECLARE_TYPEINFO(Features::Storage::DiskCandidate, Q_RELOCATABLE_TYPE);
