#pragma once

#include "Base/Result.h"
#include "Features/Storage/Activity/StorageChange.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QUuid>

namespace Features::Storage {

// The sizes of the measured places at one moment.
struct StorageSnapshot {
    QUuid id;
    QDateTime takenAt;
    QMap<QString, qint64> sizes; // absolute path to bytes

    bool operator==(const StorageSnapshot&) const = default;

    // "takenAt" is ISO 8601 in UTC with whole seconds and "Z".
    QJsonObject toJson() const;
    static Base::Result<StorageSnapshot> fromJson(const QJsonValue& value);

    // What changed from `older` to `newer`: places that appeared or went
    // first, then the largest difference either way. `names` gives a place's
    // display name; without one its last path component is shown.
    static QList<StorageChange> changes(const StorageSnapshot& older, const StorageSnapshot& newer,
                                        const QHash<QString, QString>& names);
};

} // namespace Features::Storage
