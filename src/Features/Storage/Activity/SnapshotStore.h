#pragma once

#include "Features/Storage/Activity/StorageSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

// The kept storage snapshots in "storage-snapshots.json": one compact JSON
// array, oldest first, at most 20. A file that does not decode is moved aside
// and the store starts empty, so the next save never overwrites it.
class SnapshotStore {
public:
    static constexpr int keptSnapshots = 20;
    static constexpr qint64 keepInterval = 3600; // seconds

    // Without a folder, the application's support folder.
    explicit SnapshotStore(const std::optional<QString>& folder = std::nullopt);

    const QString& filePath() const { return m_filePath; }

    // Oldest first.
    QList<StorageSnapshot> load() const;
    void save(const QList<StorageSnapshot>& snapshots) const;

    // A snapshot with sizes is kept when none is, or an hour has passed since
    // the latest kept one by date.
    static bool shouldKeep(const StorageSnapshot& candidate, const QList<StorageSnapshot>& kept, const QDateTime& now);

    // The file's contents as snapshots sorted oldest first, or why they are not.
    static Base::Result<QList<StorageSnapshot>> decode(const QByteArray& bytes);
    static QByteArray encode(const QList<StorageSnapshot>& snapshots);

private:
    QString m_filePath;
};

} // namespace Features::Storage
