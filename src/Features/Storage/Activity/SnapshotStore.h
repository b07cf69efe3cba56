#pragma once

#include "Base/Files/StoreFile.h"
#include "Features/Storage/Activity/StorageSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

// The kept storage snapshots in "storage-snapshots.json": one compact JSON
// array, oldest first, at most 20. Only a missing file is an empty store: one
// that cannot be read or does not decode is moved aside and the store starts
// empty, so the next save never overwrites it.
class SnapshotStore {
public:
    static constexpr int keptSnapshots = 20;
    static constexpr qint64 keepInterval = 3600; // seconds

    // Without a folder, the application's support folder.
    explicit SnapshotStore(const std::optional<QString>& folder = std::nullopt);

    const QString& filePath() const { return m_file.path(); }

    // Oldest first.
    QList<StorageSnapshot> load() const;
    void save(const QList<StorageSnapshot>& snapshots) const;

    // A snapshot with sizes is kept when none is, or an hour has passed since
    // the latest kept one by date.
    static bool shouldKeep(const StorageSnapshot& candidate, const QList<StorageSnapshot>& kept, const QDateTime& now);

    // The file's contents as snapshots sorted oldest first, or why they are not.
    static Base::Result<QList<StorageSnapshot>> decode(const QByteArray& bytes);
    static QByteArray encode(const QList<StorageSnapshot>& snapshots);

    // Twenty snapshots of a few hundred folders each fit many times over.
    static constexpr qsizetype largestFile = 16 * 1024 * 1024;

private:
    // Reading and setting aside are bookkeeping of the one file.
    mutable Base::StoreFile m_file;
};

} // namespace Features::Storage
