#include "Features/Storage/AppRegistry.h"
#include "Features/Storage/DiskActivityLog.h"
#include "Features/Storage/StorageService.h"

#include "FakeVolumeInfo.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>

using namespace Features::Storage;

namespace {

class NoApps : public AppRegistry {
public:
    QSet<QString> installedIdentifiers() const override { return {}; }
    bool isRegistered(const QString&) const override { return false; }
    QSet<QString> runningIdentifiers() const override { return running; }

    QSet<QString> running;
};

// A home folder with something for every step of a full scan.
class StorageServiceHome : public testing::Test {
protected:
    StorageServiceHome()
    {
        m_home.write(QStringLiteral(".cache/yarn/v6/pkg.tgz"), QByteArray(40'000, 'y'));
        m_home.write(QStringLiteral(".cache/huggingface/hub/model.bin"), QByteArray(90'000, 'm'));
        m_home.write(QStringLiteral(".cache/thumbnails/a.png"), QByteArray(10'000, 't'));
        m_home.write(QStringLiteral(".npm/_cacache/index"), QByteArray(20'000, 'n'));
        m_home.write(QStringLiteral("code/site/node_modules/left-pad/index.js"), QByteArray(30'000, 'j'));
        m_home.write(QStringLiteral("code/site/package.json"), "{}");
        m_home.write(QStringLiteral("Downloads/tool.iso"), QByteArray(8192, 'i'));
        setLongAgo(QStringLiteral("Downloads/tool.iso"));
        m_home.write(QStringLiteral(".var/app/org.sample.Tool/config/state"), "state");
        m_home.write(QStringLiteral("Applications/App.AppImage"), QByteArray(12'000, 'a'));
        m_volumes.reading = VolumeInfo::Reading{QStringLiteral("Data"), 1'000'000'000, 500'000'000};
    }

    void setLongAgo(const QString& relative) const
    {
        const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(m_home.filePath(relative)).constData(), times, 0);
    }

    StorageService::Environment environment()
    {
        const HomePlaces places = HomePlaces::under(m_home.path());
        return {places, m_home.filePath(QStringLiteral("Downloads")), {m_home.filePath(QStringLiteral("Applications"))},
            SnapshotStore(m_support.path()), &m_log, &m_volumes, &m_registry, [this] { return m_now; }};
    }

    const ReclaimableItem* itemWithId(const StorageService& service, const QString& id) const
    {
        for (const ReclaimableItem& item : service.items()) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }

    FileTree m_home;
    QTemporaryDir m_support;
    DiskActivityLog m_log{m_support.filePath(QStringLiteral("disk-activity.json"))};
    FakeVolumeInfo m_volumes;
    NoApps m_registry;
    QDateTime m_now{QDate(2026, 4, 1), QTime(10, 0), QTimeZone::utc()};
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
    EXPECT_EQ(SnapshotStore(m_support.path()).load(), service.snapshots());
    ASSERT_EQ(m_log.events().size(), 1);
    const DiskActivityEvent& event = m_log.events().first();
    EXPECT_EQ(event.kind, DiskActivityEvent::Kind::scan);
    EXPECT_EQ(event.summary, QStringLiteral("Data"));
    EXPECT_GE(event.count, 5);
    ASSERT_TRUE(service.lastFullScan());
    m_log.waitForSaves();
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
    EXPECT_TRUE(m_log.events().isEmpty());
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

    m_now = m_now.addSecs(3599);
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    EXPECT_EQ(service.snapshots().size(), 1);

    m_home.write(QStringLiteral(".npm/_cacache/more"), QByteArray(100'000, 'n'));
    m_now = m_now.addSecs(1);
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    ASSERT_EQ(service.snapshots().size(), 2);
    EXPECT_EQ(service.previousSnapshotDate(), m_now.addSecs(-3600));
    const auto changes = service.changesSinceLastSnapshot();
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.first().name, QStringLiteral("npm Package cache"));
}

TEST_F(StorageServiceHome, KeepsTwentySnapshotsAndDropsTheOldest)
{
    QList<StorageSnapshot> stored;
    for (int index = 0; index < 20; ++index)
        stored.append({QUuid::createUuid(), m_now.addDays(-30 + index), {{QStringLiteral("/x"), index}}});
    SnapshotStore(m_support.path()).save(stored);
    StorageService service(environment());
    ASSERT_EQ(service.snapshots().size(), 20);
    service.scan();
    ASSERT_TRUE(eventually([&] { return !service.isScanning(); }, 20'000));
    ASSERT_EQ(service.snapshots().size(), 20);
    EXPECT_EQ(service.snapshots().first(), stored.at(1));
    EXPECT_EQ(SnapshotStore(m_support.path()).load().size(), 20);
}

TEST_F(StorageServiceHome, LeftoversOfARunningAppAreNotReported)
{
    for (const bool running : {false, true}) {
        m_registry.running = running ? QSet<QString>{QStringLiteral("org.sample.Tool")} : QSet<QString>{};
        StorageService service(environment());
        service.scanOrphans();
        ASSERT_TRUE(eventually([&] { return service.orphansScanned(); }, 20'000));
        EXPECT_EQ(service.orphans().size(), running ? 0 : 1);
    }
}
