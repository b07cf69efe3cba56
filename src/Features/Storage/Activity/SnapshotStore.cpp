#include "Features/Storage/Activity/SnapshotStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Core/Settings/JsonRecords.h"

#include <QDir>

#include <algorithm>

namespace Features::Storage {

namespace {

QString snapshotFilePath(const std::optional<QString>& folder)
{
    const QString directory = folder ? *folder : Base::ApplicationSupport::directory();
    if (folder)
        Base::ApplicationSupport::createPrivateFolder(directory);
    return QDir(directory).filePath(QStringLiteral("storage-snapshots.json"));
}

} // namespace

SnapshotStore::SnapshotStore(const std::optional<QString>& folder)
    : m_file(snapshotFilePath(folder), largestFile, Base::Log::storage(), "Snapshot file unreadable: {}")
{
}

QList<StorageSnapshot> SnapshotStore::load() const
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes)
        return {};
    auto decoded = decode(*bytes);
    if (decoded)
        return std::move(decoded).value();
    m_file.keepAside(decoded.error());
    return {};
}

void SnapshotStore::save(const QList<StorageSnapshot>& snapshots) const
{
    const auto written = m_file.write(encode(snapshots));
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
