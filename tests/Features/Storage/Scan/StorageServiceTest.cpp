#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"

#include "../StorageServiceRig.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Features::Storage;

namespace {

// A home folder with something for every step of a full scan.
class StorageServiceHome : public testing::Test, protected StorageServiceRig {
protected:
    StorageServiceHome()
    {
        home.write(QStringLiteral(".cache/yarn/v6/pkg.tgz"), QByteArray(40'000, 'y'));
        home.write(QStringLiteral(".cache/huggingface/hub/model.bin"), QByteArray(90'000, 'm'));
        home.write(QStringLiteral(".cache/thumbnails/a.png"), QByteArray(10'000, 't'));
        home.write(QStringLiteral(".npm/_cacache/index"), QByteArray(20'000, 'n'));
        home.write(QStringLiteral("code/site/node_modules/left-pad/index.js"), QByteArray(30'000, 'j'));
        home.write(QStringLiteral("code/site/package.json"), "{}");
        home.write(QStringLiteral("Downloads/tool.iso"), QByteArray(8192, 'i'));
        setLongAgo(QStringLiteral("Downloads/tool.iso"));
        home.write(QStringLiteral(".var/app/org.sample.Tool/config/state"), "state");
        home.write(QStringLiteral("Applications/App.AppImage"), QByteArray(12'000, 'a'));
        volumes.reading = Platform::VolumeInfo::Reading{QStringLiteral("Data"), 1'000'000'000, 500'000'000};
        applicationFolders = {home.filePath(QStringLiteral("Applications"))};
        now = QDateTime(QDate(2026, 4, 1), QTime(10, 0), QTimeZone::utc());
    }

    void setLongAgo(const QString& relative) const
    {
        const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(home.filePath(relative)).constData(), times, 0);
    }

    const ReclaimableItem* itemWithId(const StorageService& service, const QString& id) const
    {
        for (const ReclaimableItem& item : service.items()) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(StorageServiceHome, AFullScanRunsEveryStepInOrderThenRecordsTheScan)
{
    StorageService service(environment());
    QStringList progress;
    QObject::connect(&service, &StorageService::stateChanged, [&] {
        if (service.progress() && (progress.isEmpty() || progress.last() != *service.progress()))
            progress.append(*service.progress());
    });
    service.scanAll();
    EXPECT_TRUE(service.isScanningAll());
    ASSERT_TRUE(eventually([&] { return !service.isScanningAll() && service.applicationsBytes(); }, 20'000));

    EXPECT_EQ(progress, (QStringList{QStringLiteral("Measuring caches and logs"), QStringLiteral("Looking for projects"),
                            QStringLiteral("Measuring 1 build directories"), QStringLiteral("Looking through Downloads"),
                            QStringLiteral("Looking for files of removed apps")}));
    EXPECT_FALSE(service.isScanning());
    EXPECT_FALSE(service.progress());
    const ReclaimableItem* caches = itemWithId(service, QStringLiteral("Library/Caches"));
    const ReclaimableItem* models = itemWithId(service, QStringLiteral(".cache/huggingface/hub"));
    ASSERT_TRUE(caches && models && caches->bytes && models->bytes);
    // The models inside the user caches are not counted in them.
    EXPECT_LT(*caches->bytes, 90'000);
    EXPECT_GE(*models->bytes, 90'000);
    EXPECT_EQ(service.scanned(), service.items().size());
    ASSERT_EQ(service.artifacts().size(), 1);
    EXPECT_EQ(service.artifacts().first().projectName, QStringLiteral("site"));
    EXPECT_GE(service.artifactTotal(), 30'000);
    ASSERT_EQ(service.downloads().size(), 1);
    EXPECT_TRUE(service.downloadsScanned());
    ASSERT_EQ(service.orphans().size(), 1);
    EXPECT_GE(*service.applicationsBytes(), 12'000);

    ASSERT_EQ(service.snapshots().size(), 1);
    EXPECT_EQ(SnapshotStore(support.path()).load(), service.snapshots());
    ASSERT_EQ(activityLog.events().size(), 1);
    const Core::DiskActivityEvent& event = activityLog.events().first();
    EXPECT_EQ(event.kind, Core::DiskActivityEvent::Kind::scan);
    EXPECT_EQ(event.summary, QStringLiteral("Data"));
    EXPECT_GE(event.count, 5);
    ASSERT_TRUE(service.lastFullScan());
    activityLog.waitForSaves();
}

TEST_F(StorageServiceHome, CancellingStopsTheChainAndTakesNoSnapshot)
{
    StorageService service(environment());
    service.scanAll();
    service.cancelScan();
    EXPECT_FALSE(service.isScanning());
    EXPECT_FALSE(service.isScanningAll());
    EXPECT_FALSE(service.progress());
    service.waitForBackgroundWork();
    QCoreApplication::processEvents();
    for (const ReclaimableItem& item : service.items())
        EXPECT_FALSE(item.bytes) << item.id.toStdString();
    EXPECT_TRUE(service.snapshots().isEmpty());
    EXPECT_TRUE(activityLog.events().isEmpty());
    EXPECT_FALSE(service.lastFullScan());
    EXPECT_FALSE(service.applicationsBytes());
    EXPECT_FALSE(service.downloadsScanned());
}

TEST_F(StorageServiceHome, ScansAskedForWhileOneRunsAreIgnoredAndSnapshotsWaitAnHour)
{
    StorageService service(environment());
    service.scan();
    const int itemCount = int(service.items().size());
    service.scanAll();
    EXPECT_FALSE(service.isScanningAll());
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    EXPECT_EQ(service.scanned(), itemCount);
    EXPECT_EQ(service.snapshots().size(), 1);
    EXPECT_FALSE(service.previousSnapshotDate());
    EXPECT_TRUE(service.changesSinceLastSnapshot().isEmpty());

    now = now.addSecs(3599);
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    EXPECT_EQ(service.snapshots().size(), 1);

    home.write(QStringLiteral(".npm/_cacache/more"), QByteArray(100'000, 'n'));
    now = now.addSecs(1);
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    ASSERT_EQ(service.snapshots().size(), 2);
    EXPECT_EQ(service.previousSnapshotDate(), now.addSecs(-3600));
    const auto changes = service.changesSinceLastSnapshot();
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.first().name, QStringLiteral("npm Package cache"));
}

TEST_F(StorageServiceHome, KeepsTwentySnapshotsAndDropsTheOldest)
{
    QList<StorageSnapshot> stored;
    for (int index = 0; index < 20; ++index)
        stored.append({QUuid::createUuid(), now.addDays(-30 + index), {{QStringLiteral("/x"), index}}});
    SnapshotStore(support.path()).save(stored);
    StorageService service(environment());
    ASSERT_EQ(service.snapshots().size(), 20);
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    ASSERT_EQ(service.snapshots().size(), 20);
    EXPECT_EQ(service.snapshots().first(), stored.at(1));
    EXPECT_EQ(SnapshotStore(support.path()).load().size(), 20);
}

TEST_F(StorageServiceHome, LeftoversOfARunningAppAreNotReported)
{
    for (const bool running : {false, true}) {
        registry.running = running ? QSet<QString>{QStringLiteral("org.sample.Tool")} : QSet<QString>{};
        StorageService service(environment());
        service.scanOrphans();
        ASSERT_TRUE(eventually([&] { return service.orphansScanned(); }, 20'000));
        EXPECT_EQ(service.orphans().size(), running ? 0 : 1);
    }
}

TEST_F(StorageServiceHome, DuplicateScansKeepTheFirstCopyAndForgettingRepointsOrDropsGroups)
{
    const QByteArray copy(1024 * 1024, 'd');
    for (const char* name : {"Documents/a", "Documents/b", "Documents/c", "Music/x", "Music/y"})
        home.write(QString::fromLatin1(name), QString::fromLatin1(name).startsWith(u'M') ? copy + "m" : copy);
    StorageService service(environment());
    service.scanDuplicates();
    // The scan searches the folder it started with.
    service.setLargeFileRoot(home.filePath(QStringLiteral("Music")));
    ASSERT_TRUE(eventually([&] { return service.duplicatesScanned(); }, 20'000));
    ASSERT_EQ(service.duplicates().size(), 2);
    qint64 total = 0;
    for (const DuplicateGroup& group : service.duplicates()) {
        EXPECT_EQ(service.keptCopy().value(group.digest), group.files.first().path);
        total += group.reclaimable(group.files.first().path);
    }
    EXPECT_EQ(service.duplicateTotal(), total);

    const DuplicateGroup three = service.duplicates().first();
    const DuplicateGroup two = service.duplicates().last();
    ASSERT_EQ(three.files.size(), 3);
    CleanupStage stage(CleanupRules(home.path(), {}, {}, {}));
    ASSERT_TRUE(stage.stage({three.files.at(2).path, QStringLiteral("Duplicates"), three.bytes, {}, {}, {}}));
    service.chooseKept(three.files.at(1), three, stage);
    EXPECT_TRUE(stage.items().isEmpty());
    EXPECT_EQ(service.keptCopy().value(three.digest), three.files.at(1).path);

    // Forgetting the kept copy through a ".." names the first remaining one;
    // a group left with one copy goes, with its kept copy.
    const QString kept = three.files.at(1).path;
    service.forget({kept.section(u'/', 0, -2) + QStringLiteral("/../") + kept.section(u'/', -2), two.files.first().path});
    ASSERT_EQ(service.duplicates().size(), 1);
    EXPECT_EQ(service.duplicates().first().files.size(), 2);
    EXPECT_EQ(service.keptCopy().value(three.digest), three.files.first().path);
    EXPECT_FALSE(service.keptCopy().contains(two.digest));
}

TEST_F(StorageServiceHome, ACancelledDuplicateScanDropsItsResultAndLateProgress)
{
    home.write(QStringLiteral("Documents/a"), QByteArray(1024 * 1024, 'd'));
    home.write(QStringLiteral("Documents/b"), QByteArray(1024 * 1024, 'd'));
    StorageService service(environment());
    service.scanDuplicates();
    EXPECT_EQ(service.progress(), QStringLiteral("Listing files"));
    service.cancelScan();
    service.waitForBackgroundWork();
    QCoreApplication::processEvents();
    EXPECT_FALSE(service.progress());
    EXPECT_FALSE(service.isScanning());
    EXPECT_FALSE(service.duplicatesScanned());
    EXPECT_TRUE(service.duplicates().isEmpty());
}
