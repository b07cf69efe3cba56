#include "Features/Storage/Activity/SnapshotStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Core/Settings/JsonRecords.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace Features::Storage {

SnapshotStore::SnapshotStore(const std::optional<QString>& folder)
{
    const QString directory = folder ? *folder : Base::ApplicationSupport::directory();
    if (folder)
        Base::ApplicationSupport::createPrivateFolder(directory);
    m_filePath = QDir(directory).filePath(QStringLiteral("storage-snapshots.json"));
    Base::AtomicFile::removeStaleTemporaries(m_filePath);
}

QList<StorageSnapshot> SnapshotStore::load() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    file.close();
    auto decoded = decode(bytes);
    if (decoded)
        return std::move(decoded).value();
    Base::Log::storage().error("Snapshot file unreadable: {}", Base::pub(decoded.error()));
    const auto aside = Base::AtomicFile::moveAside(m_filePath);
    if (!aside)
        Base::Log::storage().error("Could not move the unreadable snapshot file aside: {}", Base::pub(aside.error()));
    return {};
}

void SnapshotStore::save(const QList<StorageSnapshot>& snapshots) const
{
    const auto written = Base::AtomicFile::write(m_filePath, encode(snapshots), Base::ApplicationSupport::ownerReadWrite);
    if (!written)
        Base::Log::storage().error("Snapshot write failed: {}", Base::pub(written.error()));
}

bool SnapshotStore::shouldKeep(const StorageSnapshot& candidate, const QList<StorageSnapshot>& kept, const QDateTime& now)
{
    if (candidate.sizes.isEmpty())
        return false;
    if (kept.isEmpty())
        return true;
    const auto latest = std::max_element(kept.cbegin(), kept.cend(), [](const StorageSnapshot& left, const StorageSnapshot& right) {
        return left.takenAt < right.takenAt;
    });
    return latest->takenAt.secsTo(now) >= keepInterval;
}

Base::Result<QList<StorageSnapshot>> SnapshotStore::decode(const QByteArray& bytes)
{
    auto snapshots = Core::JsonRecords::decodeList<StorageSnapshot>(bytes);
    if (snapshots) {
        std::stable_sort(snapshots->begin(), snapshots->end(), [](const StorageSnapshot& left, const StorageSnapshot& right) {
            return left.takenAt < right.takenAt;
        });
    }
    return snapshots;
}

QByteArray SnapshotStore::encode(const QList<StorageSnapshot>& snapshots)
{
    const qsizetype first = std::max<qsizetype>(0, snapshots.size() - keptSnapshots);
    return Core::JsonRecords::encodeList(snapshots.mid(first));
}

} // namespace Features::Storage
