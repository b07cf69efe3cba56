#include "Features/Storage/Space/SpacePageModel.h"

#include "Features/Storage/Space/FolderBreakdown.h"
#include "Features/Storage/Space/SpaceTexts.h"

#include "Platform/Storage/Fake/FakeVolumeInfo.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSet>
#include <QThreadPool>

#include <condition_variable>

#include <sys/stat.h>
#include <unistd.h>
#include <mutex>

using namespace Features::Storage;

namespace {

FolderItem spaceFolder(const QString& path, qint64 bytes)
{
    return {path, true, bytes, std::nullopt, 3, std::nullopt, FolderKind::other};
}

FolderItem spaceFile(const QString& path, qint64 bytes)
{
    return {path, false, bytes, bytes, 1, std::nullopt, FolderKind::other};
}

// Folders' children as a test lays them out; a held folder's measurement
// waits until the test releases it. Every measurement is numbered, and its
// children's sizes carry that number, so a test can tell which one was taken.
class FakeMeasurements {
public:
    QHash<QString, QList<FolderItem>> children;

    void hold(const QString& folder)
    {
        std::lock_guard lock(m_mutex);
        m_held.insert(folder);
    }
    void release(const QString& folder)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held.remove(folder);
        }
        m_changed.notify_all();
    }
    QStringList measured() const
    {
        std::lock_guard lock(m_mutex);
        return m_measured;
    }
    // Whether each finished measurement had been told to stop by its end.
    QList<bool> cancelledAtEnd() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancelledAtEnd;
    }

    SpacePageModel::Measure measure()
    {
        return [this](const QString& folder, const std::function<bool()>& isCancelled) {
            std::unique_lock lock(m_mutex);
            m_measured.append(folder);
            const qint64 number = m_measured.size();
            m_changed.wait(lock, [&] { return !m_held.contains(folder); });
            m_cancelledAtEnd.append(isCancelled());
            QList<FolderItem> found = children.value(folder);
            for (FolderItem& item : found)
                item.allocatedBytes += number * 1000;
            return found;
        };
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QSet<QString> m_held;
    QStringList m_measured;
    QList<bool> m_cancelledAtEnd;
};

class SpaceModel : public testing::Test {
protected:
    SpaceModel()
    {
        m_measurements.children = {
            {"/r", {spaceFolder("/r/a", 30), spaceFolder("/r/x", 20), spaceFile("/r/f", 10)}},
            {"/r/a", {spaceFolder("/r/a/b", 5)}},
            {"/r/a/b", {spaceFolder("/r/a/b/c", 4)}},
            {"/r/a/b/c", {}},
            {"/r/x", {spaceFile("/r/x/y", 2)}},
            {"/v", {spaceFolder("/v/m", 7)}},
        };
    }

    static Platform::Fake::FakeVolumeInfo dataVolume()
    {
        Platform::Fake::FakeVolumeInfo volumes;
        volumes.reading = Platform::Fake::FakeVolumeInfo::Reading{QStringLiteral("Data"), 1000, 400};
        return volumes;
    }

    void settle() { ASSERT_TRUE(eventually([this] { return !m_model.isScanning(); })); }

    // Drills from the root down to /r/a/b/c, each folder measured once.
    void drillToC()
    {
        m_model.load();
        settle();
        for (const QString& folder : {QStringLiteral("/r/a"), QStringLiteral("/r/a/b"), QStringLiteral("/r/a/b/c")}) {
            m_model.open(spaceFolder(folder, 1));
            settle();
        }
    }

    FakeMeasurements m_measurements;
    Platform::Fake::FakeVolumeInfo m_volumes = dataVolume();
    SpacePageModel m_model{QStringLiteral("/r"), {m_measurements.measure(), &m_volumes}};
};

} // namespace

TEST_F(SpaceModel, StartsEmptyOnItsRootWithTheRootsVolumeAndMeasuresNothing)
{
    EXPECT_EQ(m_model.path(), QStringList{"/r"});
    EXPECT_TRUE(m_model.entries().isEmpty());
    EXPECT_FALSE(m_model.isScanning());
    EXPECT_EQ(m_model.mode(), SpacePageModel::Mode::map);
    EXPECT_EQ(m_model.volume(), (SpacePageModel::Volume{QStringLiteral("Data"), 1000}));
    EXPECT_EQ(m_volumes.readPaths, QStringList{"/r"});
    EXPECT_TRUE(m_measurements.measured().isEmpty());
}

TEST(SpaceModelVolume, ReadsDiskWithoutANameAndNoCapacityWhenTheReadFails)
{
    struct Case {
        std::optional<Platform::VolumeInfo::Reading> reading;
        SpacePageModel::Volume expected;
    };
    const QList<Case> cases{
        {std::nullopt, {QStringLiteral("Disk"), std::nullopt}},
        {Platform::VolumeInfo::Reading{std::nullopt, 500, 10}, {QStringLiteral("Disk"), 500}},
        {Platform::VolumeInfo::Reading{QString(), 0, std::nullopt}, {QStringLiteral("Disk"), std::nullopt}},
        {Platform::VolumeInfo::Reading{QStringLiteral("Backup"), 2000, 1}, {QStringLiteral("Backup"), 2000}},
    };
    for (const Case& test : cases) {
        Platform::Fake::FakeVolumeInfo volumes;
        volumes.reading = test.reading;
        const SpacePageModel model(QStringLiteral("/r"), {{}, &volumes});
        EXPECT_EQ(model.volume(), test.expected) << test.expected.name.toStdString();
    }
}

TEST_F(SpaceModel, MeasuresOnceThenServesTheFolderFromTheCache)
{
    m_model.loadIfNeeded();
    EXPECT_TRUE(m_model.isScanning());
    EXPECT_TRUE(m_model.entries().isEmpty());
    settle();
    ASSERT_EQ(m_model.entries().size(), 3);
    EXPECT_EQ(m_model.entries().first().path, QStringLiteral("/r/a"));
    EXPECT_EQ(m_model.total(), 60 + 3000);
    EXPECT_TRUE(m_model.lastScanSeconds().has_value());
    EXPECT_EQ(m_model.cache().value("/r"), m_model.entries());

    // Shown already: nothing more to do.
    m_model.loadIfNeeded();
    m_model.load();
    EXPECT_FALSE(m_model.isScanning());
    EXPECT_EQ(m_measurements.measured(), QStringList{"/r"});
}

TEST_F(SpaceModel, LoadIfNeededWhileMeasuringStartsNothingMore)
{
    m_measurements.hold("/r");
    m_model.loadIfNeeded();
    m_model.loadIfNeeded();
    m_measurements.release("/r");
    settle();
    EXPECT_EQ(m_measurements.measured(), QStringList{"/r"});
}

TEST_F(SpaceModel, GoToOutsideTheTrailOrToTheFolderShownChangesNothing)
{
    drillToC();
    m_model.setSelection(QStringLiteral("/r/a/b/c/none"));
    const QStringList measured = m_measurements.measured();
    for (int index : {-1, 4, 5, 3}) {
        m_model.goTo(index);
        EXPECT_EQ(m_model.path(), (QStringList{"/r", "/r/a", "/r/a/b", "/r/a/b/c"})) << index;
        EXPECT_EQ(m_model.selection(), QStringLiteral("/r/a/b/c/none")) << index;
    }
    EXPECT_EQ(m_measurements.measured(), measured);
}

TEST_F(SpaceModel, GoingUpServesTheCacheAndSelectsTheFolderLeft)
{
    drillToC();
    m_model.goTo(2);
    EXPECT_EQ(m_model.path(), (QStringList{"/r", "/r/a", "/r/a/b"}));
    EXPECT_FALSE(m_model.isScanning());
    EXPECT_EQ(m_model.selection(), QStringLiteral("/r/a/b/c"));
    ASSERT_TRUE(m_model.selected().has_value());
    EXPECT_EQ(m_model.selected()->path, QStringLiteral("/r/a/b/c"));

    m_model.goTo(1);
    EXPECT_EQ(m_model.selection(), QStringLiteral("/r/a/b"));
    m_model.goTo(0);
    EXPECT_EQ(m_model.path(), QStringList{"/r"});
    EXPECT_EQ(m_model.selection(), QStringLiteral("/r/a"));
    EXPECT_EQ(m_measurements.measured().size(), 4);
}

TEST_F(SpaceModel, OpeningAFolderClearsTheSelectionAndAFileIsNotOpened)
{
    m_model.load();
    settle();
    m_model.setSelection(QStringLiteral("/r/f"));
    m_model.open(spaceFile("/r/f", 10));
    EXPECT_EQ(m_model.path(), QStringList{"/r"});
    EXPECT_EQ(m_model.selection(), QStringLiteral("/r/f"));

    m_model.open(m_model.entries().first());
    EXPECT_EQ(m_model.path(), (QStringList{"/r", "/r/a"}));
    EXPECT_FALSE(m_model.selection().has_value());
    settle();
    EXPECT_EQ(m_model.entries().first().path, QStringLiteral("/r/a/b"));
}

TEST_F(SpaceModel, ALoadFromTheCacheSupersedesAMeasurementInFlight)
{
    m_model.load();
    settle();
    const std::optional<double> firstSeconds = m_model.lastScanSeconds();

    m_measurements.hold("/r/x");
    m_model.open(spaceFolder("/r/x", 20));
    EXPECT_TRUE(m_model.isScanning());
    m_model.goTo(0);
    EXPECT_FALSE(m_model.isScanning());
    EXPECT_EQ(m_model.entries().size(), 3);
    EXPECT_EQ(m_model.selection(), QStringLiteral("/r/x"));

    m_measurements.release("/r/x");
    ASSERT_TRUE(eventually([this] { return m_measurements.cancelledAtEnd().size() == 2; }));
    EXPECT_TRUE(m_measurements.cancelledAtEnd().last());
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_model.cache().contains("/r/x"));
    EXPECT_EQ(m_model.path(), QStringList{"/r"});
    EXPECT_EQ(m_model.selection(), QStringLiteral("/r/x"));
    EXPECT_EQ(m_model.lastScanSeconds(), firstSeconds);

    // Never taken, so opened again it is measured again.
    m_model.open(spaceFolder("/r/x", 20));
    settle();
    EXPECT_EQ(m_measurements.measured(), (QStringList{"/r", "/r/x", "/r/x"}));
    EXPECT_EQ(m_model.entries().first().allocatedBytes, 2 + 3000);
}

TEST_F(SpaceModel, OfTwoLoadsOfOneFolderOnlyTheSecondIsTaken)
{
    m_measurements.hold("/r");
    m_model.load();
    m_model.load();
    m_measurements.release("/r");
    ASSERT_TRUE(eventually([this] { return m_measurements.cancelledAtEnd().size() == 2; }));
    settle();
    EXPECT_EQ(m_measurements.cancelledAtEnd(), (QList<bool>{true, false}));
    EXPECT_EQ(m_model.entries().first().allocatedBytes, 30 + 2000);
    EXPECT_EQ(m_model.cache().value("/r").first().allocatedBytes, 30 + 2000);
}

TEST_F(SpaceModel, MeasureAgainIgnoresTheCacheAndGoingUpToAFolderBeingMeasuredSelectsNothing)
{
    drillToC();
    m_model.goTo(1);
    m_measurements.hold("/r/a");
    m_model.measureAgain();
    EXPECT_TRUE(m_model.isScanning());
    EXPECT_FALSE(m_model.cache().contains("/r/a"));
    m_model.open(spaceFolder("/r/a/b", 1));
    m_model.goTo(1);
    EXPECT_TRUE(m_model.isScanning());
    EXPECT_FALSE(m_model.selection().has_value());
    m_measurements.release("/r/a");
    settle();
    EXPECT_FALSE(m_model.selection().has_value());
    EXPECT_EQ(m_model.entries().first().allocatedBytes, 5 + 6000);
}

TEST_F(SpaceModel, SetRootIgnoresTheCurrentRootAndStartsOverAtAnother)
{
    drillToC();
    m_model.setRoot("/r");
    EXPECT_EQ(m_model.path().size(), 4);
    EXPECT_EQ(m_volumes.readPaths, QStringList{"/r"});

    m_volumes.reading = Platform::Fake::FakeVolumeInfo::Reading{QStringLiteral("Stick"), 64, 1};
    m_model.setRoot("/v");
    EXPECT_EQ(m_model.path(), QStringList{"/v"});
    EXPECT_EQ(m_model.volume(), (SpacePageModel::Volume{QStringLiteral("Stick"), 64}));
    EXPECT_EQ(m_volumes.readPaths, (QStringList{"/r", "/v"}));
    settle();
    EXPECT_EQ(m_model.entries().first().path, QStringLiteral("/v/m"));

    // Measured earlier in the run: shown at once.
    m_model.setRoot("/r");
    EXPECT_FALSE(m_model.isScanning());
    EXPECT_EQ(m_model.entries().size(), 3);
    EXPECT_EQ(m_measurements.measured().size(), 5);
}

TEST_F(SpaceModel, AFolderWithoutChildrenIsShownEmptyWithItsTime)
{
    drillToC();
    EXPECT_TRUE(m_model.entries().isEmpty());
    EXPECT_EQ(m_model.total(), 0);
    EXPECT_FALSE(m_model.isScanning());
    EXPECT_TRUE(m_model.cache().contains("/r/a/b/c"));
    // Shown, though empty: the page's empty state, not another measurement.
    m_model.loadIfNeeded();
    settle();
    EXPECT_EQ(m_measurements.measured().size(), 4);
}

TEST_F(SpaceModel, CancelForgetsTheMeasurementInFlight)
{
    m_measurements.hold("/r");
    m_model.load();
    m_model.cancel();
    EXPECT_FALSE(m_model.isScanning());
    m_measurements.release("/r");
    ASSERT_TRUE(eventually([this] { return m_measurements.cancelledAtEnd().size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_model.entries().isEmpty());
    EXPECT_TRUE(m_model.cache().isEmpty());

    m_model.loadIfNeeded();
    settle();
    EXPECT_EQ(m_model.entries().size(), 3);
}

TEST(SpaceModelFiles, DropMissingPrunesTheEntriesAndEveryCachedListButKeepsTheSelection)
{
    FileTree tree;
    tree.write("root/keep/inner/file", "x");
    tree.write("root/gone/file", "x");
    tree.write("root/plain", "x");
    tree.link("root/dangling", tree.filePath("nowhere"));
    const QString root = tree.filePath("root");
    const auto at = [&](const QString& relative) { return root + u'/' + relative; };
    const QHash<QString, QList<FolderItem>> children{
        {root, {spaceFolder(at("keep"), 9), spaceFolder(at("gone"), 8), spaceFile(at("plain"), 1), spaceFile(at("dangling"), 1)}},
        {at("keep"), {spaceFolder(at("keep/inner"), 5)}},
        {at("gone"), {spaceFile(at("gone/file"), 4)}},
    };
    SpacePageModel model(root, {[&](const QString& folder, const std::function<bool()>&) { return children.value(folder); }, nullptr});
    model.open(spaceFolder(at("gone"), 8));
    ASSERT_TRUE(eventually([&] { return !model.isScanning(); }));
    model.goTo(0);
    ASSERT_TRUE(eventually([&] { return !model.isScanning(); }));
    model.setSelection(at("gone"));
    ASSERT_TRUE(model.selected().has_value());

    ASSERT_TRUE(QDir(at("gone")).removeRecursively());
    model.dropMissing();
    const QList<FolderItem> expected{spaceFolder(at("keep"), 9), spaceFile(at("plain"), 1), spaceFile(at("dangling"), 1)};
    EXPECT_EQ(model.entries(), expected);
    EXPECT_EQ(model.cache().value(root), expected);
    EXPECT_TRUE(model.cache().value(at("gone")).isEmpty());
    EXPECT_EQ(model.selection(), at("gone"));
    EXPECT_FALSE(model.selected().has_value());
}

TEST(SpaceModelModes, ListsMapThenLargestByRawValue)
{
    QStringList raw;
    for (SpacePageModel::Mode mode : SpacePageModel::allModes())
        raw.append(SpacePageModel::rawValue(mode));
    EXPECT_EQ(raw, (QStringList{"Map", "Largest"}));
}

TEST(SpaceModelFiles, MeasuresAFolderOnDiskThroughTheFolderBreakdown)
{
    FileTree tree;
    tree.write("root/big/a", QByteArray(64 * 1024, 'a'));
    tree.write("root/big/b", QByteArray(64 * 1024, 'b'));
    tree.write("root/.cache/x", QByteArray(8 * 1024, 'x'));
    tree.write("root/small", "s");
    QThreadPool pool;
    const QString root = tree.filePath("root");
    SpacePageModel model(root, {[&pool](const QString& folder, const std::function<bool()>& isCancelled) {
                                     return FolderBreakdown::scan(folder, {}, pool, isCancelled);
                                 },
                                    nullptr});
    model.loadIfNeeded();
    ASSERT_TRUE(eventually([&] { return !model.isScanning(); }));
    ASSERT_EQ(model.entries().size(), 3);
    EXPECT_EQ(model.entries().at(0).path, root + "/big");
    EXPECT_EQ(model.entries().at(0).items, 2);
    EXPECT_EQ(model.entries().at(1).kind, FolderKind::cache);
    EXPECT_EQ(model.entries().at(2).path, root + "/small");
    EXPECT_FALSE(model.entries().at(2).isDirectory);
}

// A folder of a large file, many small ones and a hard link to the large
// one, and a link across two subfolders: inside, the folder totals what du
// says of it (less the folder's own blocks), each file once.
TEST(SpaceModelFiles, AHardLinkedFileIsCountedOnceInTheFoldersTotals)
{
    const QString du = QStandardPaths::findExecutable(QStringLiteral("du"));
    if (du.isEmpty())
        GTEST_SKIP() << "du is not installed";
    FileTree tree;
    tree.write("root/big.bin", QByteArray(3 * 1024 * 1024, 'b'));
    for (int index = 0; index < 100; ++index)
        tree.write(QStringLiteral("root/small/%1.txt").arg(index), "s");
    tree.write("root/a/shared.bin", QByteArray(512 * 1024, 's'));
    QDir().mkpath(tree.filePath("root/b"));
    const QString root = tree.filePath("root");
    ASSERT_EQ(::link(QFile::encodeName(root + "/big.bin").constData(), QFile::encodeName(root + "/big-link.bin").constData()), 0);
    ASSERT_EQ(::link(QFile::encodeName(root + "/a/shared.bin").constData(), QFile::encodeName(root + "/b/shared.bin").constData()), 0);
    const auto duBytes = [&du](const QStringList& arguments) {
        QProcess process;
        process.start(du, arguments);
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput()).split(u'\t').value(0).toLongLong();
    };
    const qint64 whole = duBytes({QStringLiteral("-sB1"), root});
    // The folder's own blocks: du of it alone, its entries left out.
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(root).constData(), &status), 0);
    const qint64 ownBlocks = qint64(status.st_blocks) * 512;

    QThreadPool pool;
    SpacePageModel model(root, {[&pool](const QString& folder, const std::function<bool()>& isCancelled) {
                                     return FolderBreakdown::scan(folder, {}, pool, isCancelled);
                                 },
                                    nullptr});
    model.loadIfNeeded();
    ASSERT_TRUE(eventually([&] { return !model.isScanning(); }));
    ASSERT_EQ(model.entries().size(), 5);
    EXPECT_EQ(model.total() + ownBlocks, whole) << "inside, as du says one level up";
    // Each item alone is what du says of it alone.
    for (const FolderItem& item : model.entries())
        EXPECT_EQ(item.allocatedBytes, duBytes({QStringLiteral("-sB1"), item.path})) << item.path.toStdString();
    const QList<SpaceTexts::Fact> facts = SpaceTexts::summaryFacts(model.entries(), std::nullopt);
    EXPECT_EQ(facts.value(1).second, QStringLiteral("102")) << "files inside: the large one, the shared one and 100 small";
}
