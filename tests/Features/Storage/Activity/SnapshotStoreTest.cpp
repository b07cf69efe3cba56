#include "Features/Storage/Activity/SnapshotStore.h"

#include "Support/StoreFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace Features::Storage;

namespace {

const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0), QTimeZone::utc());

StorageSnapshot snapshotAt(const QDateTime& takenAt, QMap<QString, qint64> sizes = {{QStringLiteral("/a"), 1}})
{
    return StorageSnapshot{QUuid::createUuid(), takenAt, std::move(sizes)};
}

} // namespace

TEST(SnapshotStore, KeepsAtMostOneSnapshotAnHourByDate)
{
    const QList<StorageSnapshot> kept{snapshotAt(noon), snapshotAt(noon.addSecs(-7200))};
    EXPECT_FALSE(SnapshotStore::shouldKeep(snapshotAt(noon, {}), {}, noon));
    EXPECT_TRUE(SnapshotStore::shouldKeep(snapshotAt(noon), {}, noon));
    EXPECT_FALSE(SnapshotStore::shouldKeep(snapshotAt(noon), kept, noon.addSecs(3599)));
    EXPECT_TRUE(SnapshotStore::shouldKeep(snapshotAt(noon), kept, noon.addSecs(3600)));
    // A latest snapshot from the future holds off new ones until an hour after it.
    EXPECT_FALSE(SnapshotStore::shouldKeep(snapshotAt(noon), {snapshotAt(noon.addSecs(600))}, noon.addSecs(3600)));
}

TEST(SnapshotStore, WritesTheLastTwentyPrivatelyAndReadsThemBackOldestFirst)
{
    QTemporaryDir folder;
    const SnapshotStore store(folder.path());
    QList<StorageSnapshot> snapshots;
    for (int index = 0; index < 21; ++index)
        snapshots.append(snapshotAt(noon.addSecs(3600 * index), {{QStringLiteral("/x/%1").arg(index), 1000 + index}}));
    store.save(snapshots);
    EXPECT_EQ(storeFileMode(store.filePath()), 0600);
    const QList<StorageSnapshot> loaded = store.load();
    EXPECT_EQ(loaded, snapshots.mid(1));
    EXPECT_FALSE(readStoreFile(store.filePath()).contains('\n'));
    EXPECT_TRUE(readStoreFile(store.filePath()).contains("\"takenAt\":\"2026-03-01T13:00:00Z\""));

    store.save(snapshots.mid(1));
    EXPECT_EQ(store.load().size(), 20);
}

TEST(SnapshotStore, SortsByDateAndDropsFractionsOfSecondsOnWriting)
{
    QTemporaryDir folder;
    const SnapshotStore store(folder.path());
    const StorageSnapshot late = snapshotAt(noon.addMSecs(1500));
    const StorageSnapshot early = snapshotAt(noon.addSecs(-60));
    store.save({late, early});
    const auto loaded = store.load();
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded.at(0).id, early.id);
    EXPECT_EQ(loaded.at(1).takenAt, noon.addSecs(1));
}

TEST(SnapshotStore, MovesAnUnreadableFileAsideAndLeavesAnEmptyListInPlace)
{
    QTemporaryDir folder;
    const SnapshotStore store(folder.path());
    ASSERT_TRUE(writeStoreFile(store.filePath(), "[]"));
    EXPECT_TRUE(store.load().isEmpty());
    EXPECT_TRUE(QFile::exists(store.filePath()));

    const QList<QByteArray> unreadable{"not json", "{}",
        R"([{"id":"6F1C3F3E-5C2B-4C39-9A7E-2B3A3E5D6C7A","takenAt":"2026-03-01T12:00:00.5Z","sizes":{}}])",
        R"([{"id":"6F1C3F3E-5C2B-4C39-9A7E-2B3A3E5D6C7A","takenAt":"2026-03-01T12:00:00Z","sizes":{"/a":1.5}}])",
        R"([{"id":"nope","takenAt":"2026-03-01T12:00:00Z","sizes":{}}])"};
    for (const QByteArray& bytes : unreadable) {
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        ASSERT_TRUE(writeStoreFile(store.filePath(), bytes));
        EXPECT_TRUE(store.load().isEmpty()) << bytes.constData();
        EXPECT_FALSE(QFile::exists(store.filePath())) << bytes.constData();
        const QStringList aside = QDir(folder.path()).entryList(QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(readStoreFile(folder.filePath(aside.first())), bytes);
    }
}

TEST(StorageSnapshot, ListsAppearedAndVanishedPlacesFirstThenTheLargestDifference)
{
    const qint64 gigabyte = 1'000'000'000;
    const StorageSnapshot older = snapshotAt(noon, {{QStringLiteral("/home/ana/.cache"), 10 * gigabyte},
        {QStringLiteral("/home/ana/.npm/_cacache"), gigabyte}, {QStringLiteral("/same"), 7},
        {QStringLiteral("/gone/Caches"), 3}});
    const StorageSnapshot newer = snapshotAt(noon.addSecs(3600), {{QStringLiteral("/home/ana/.cache"), 5 * gigabyte},
        {QStringLiteral("/home/ana/.npm/_cacache"), 2 * gigabyte}, {QStringLiteral("/same"), 7},
        {QStringLiteral("/new"), 1}});
    const QHash<QString, QString> names{{QStringLiteral("/home/ana/.cache"), QStringLiteral("macOS User caches")}};
    const auto changes = StorageSnapshot::changes(older, newer, names);
    ASSERT_EQ(changes.size(), 4);
    QStringList firstTwo{changes.at(0).path, changes.at(1).path};
    firstTwo.sort();
    EXPECT_EQ(firstTwo, (QStringList{QStringLiteral("/gone/Caches"), QStringLiteral("/new")}));
    EXPECT_EQ(changes.at(2), (StorageChange{QStringLiteral("/home/ana/.cache"), QStringLiteral("macOS User caches"), 10 * gigabyte, 5 * gigabyte}));
    EXPECT_EQ(changes.at(3).name, QStringLiteral("_cacache"));
    for (const auto& change : changes) {
        if (change.path == QStringLiteral("/gone/Caches")) {
            EXPECT_EQ(change, (StorageChange{change.path, QStringLiteral("Caches"), 3, std::nullopt}));
        }
    }
    EXPECT_TRUE(StorageSnapshot::changes(older, older, names).isEmpty());
}
