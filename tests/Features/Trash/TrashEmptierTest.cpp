#include "Features/Trash/TrashEmptier.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Platform/Storage/LinuxTrash.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mount.h>

namespace {

using Platform::TrashEmptying;

QStringList trashLog()
{
    return Platform::Fake::FakeBackends::installed().fakeLogSink().messages();
}

// One request's calls, as the emptier makes them.
struct Request {
    QList<Features::Trash::TrashContents> confirmations;
    QList<Features::Trash::TrashOutcome> reports;
    bool busyWhenReported = true;
    bool answer = true;

    void start(Features::Trash::TrashEmptier& emptier)
    {
        emptier.emptyAfterConfirming(
            [this](const Features::Trash::TrashContents& contents) {
                confirmations.append(contents);
                return answer;
            },
            [this, &emptier](const Features::Trash::TrashOutcome& outcome) {
                busyWhenReported = emptier.isBusy();
                reports.append(outcome);
            });
    }

    bool awaitReport() { return eventually([this] { return !reports.isEmpty(); }); }
};

class TrashEmptierTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Fake::FakeBackends::installed().fakeLogSink().clear(); }

    Platform::Fake::FakeTrash trash;
    Features::Trash::TrashEmptier emptier{trash};
    Request request;
};

} // namespace

TEST(TrashEmptierOutcome, ComesFromWhatEmptyingLeft)
{
    const QString denied = QStringLiteral("Operation not permitted");
    const struct {
        Base::Result<TrashEmptying> emptying;
        std::optional<int> remaining;
        Features::Trash::TrashOutcome outcome;
    } cases[] = {
        {TrashEmptying{0, {}}, 0, Features::Trash::TrashOutcome::emptied(3, 0)},
        {TrashEmptying{0, {}}, std::nullopt, Features::Trash::TrashOutcome::emptied(3, std::nullopt)},
        // Something was thrown away meanwhile.
        {TrashEmptying{0, {}}, 5, Features::Trash::TrashOutcome::emptied(0, 5)},
        // Part went: the count says how much.
        {TrashEmptying{1, denied}, 1, Features::Trash::TrashOutcome::emptied(2, 1, denied)},
        // A drive whose Trash could not be opened names itself.
        {TrashEmptying{0, QStringLiteral("/mnt/usb: ") + denied}, 1,
         Features::Trash::TrashOutcome::emptied(2, 1, QStringLiteral("/mnt/usb: ") + denied)},
        {TrashEmptying{3, denied}, 3, Features::Trash::TrashOutcome::failed(denied)},
        {TrashEmptying{1, denied}, std::nullopt, Features::Trash::TrashOutcome::failed(denied)},
        {Base::failure(QStringLiteral(" Permission denied\n")), std::nullopt,
         Features::Trash::TrashOutcome::failed(QStringLiteral("Permission denied"))},
        {Base::failure(QString()), 3, Features::Trash::TrashOutcome::failed(QStringLiteral("Tessary could not empty the Trash."))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Features::Trash::TrashEmptier::outcome(3, c.emptying, c.remaining), c.outcome) << c.outcome.reason.toStdString();
}

TEST_F(TrashEmptierTest, AnEmptyTrashIsReportedWithoutAsking)
{
    request.start(emptier);
    ASSERT_TRUE(request.awaitReport());
    EXPECT_EQ(request.reports, QList<Features::Trash::TrashOutcome>{Features::Trash::TrashOutcome::alreadyEmpty()});
    EXPECT_TRUE(request.confirmations.isEmpty());
    EXPECT_EQ(trash.emptyCount(), 0);
    EXPECT_FALSE(request.busyWhenReported);
}

TEST_F(TrashEmptierTest, AnUnreadableTrashFailsWithTheReason)
{
    trash.setItems({1000});
    trash.setUnreadable(QStringLiteral("Permission denied"));
    request.start(emptier);
    ASSERT_TRUE(request.awaitReport());
    EXPECT_EQ(request.reports, QList<Features::Trash::TrashOutcome>{Features::Trash::TrashOutcome::failed(QStringLiteral("Permission denied"))});
    EXPECT_TRUE(request.confirmations.isEmpty());
    EXPECT_EQ(trash.emptyCount(), 0);
}

TEST_F(TrashEmptierTest, ANoEmptiesNothing)
{
    trash.setItems({1000, 2000});
    request.answer = false;
    request.start(emptier);
    ASSERT_TRUE(request.awaitReport());
    EXPECT_EQ(request.reports, QList<Features::Trash::TrashOutcome>{Features::Trash::TrashOutcome::cancelled()});
    EXPECT_EQ(trash.emptyCount(), 0);
    EXPECT_TRUE(trashLog().contains(QStringLiteral("empty trash: cancelled")));
    EXPECT_FALSE(emptier.isBusy());
}

TEST_F(TrashEmptierTest, AConfirmedRequestEmptiesAndCountsAgain)
{
    trash.setItems({1000, std::nullopt, 2000});
    request.start(emptier);
    EXPECT_TRUE(emptier.isBusy());
    ASSERT_TRUE(request.awaitReport());
    EXPECT_EQ(request.confirmations, (QList<Features::Trash::TrashContents>{Features::Trash::TrashContents{3, 3000, 1}}));
    EXPECT_EQ(request.reports, QList<Features::Trash::TrashOutcome>{Features::Trash::TrashOutcome::emptied(3, 0)});
    EXPECT_EQ(trash.measureCount(), 2);
    EXPECT_FALSE(request.busyWhenReported);
    EXPECT_TRUE(trashLog().contains(QStringLiteral("empty trash: confirmed, 3 items")));
}

TEST_F(TrashEmptierTest, ItemsThatStayAreReportedAsLeft)
{
    trash.setItems({1, 2, 3});
    trash.keepOnEmptying(1, QStringLiteral("Operation not permitted"));
    request.start(emptier);
    ASSERT_TRUE(request.awaitReport());
    EXPECT_EQ(request.reports, QList<Features::Trash::TrashOutcome>{
                                   Features::Trash::TrashOutcome::emptied(2, 1, QStringLiteral("Operation not permitted"))});
}

TEST_F(TrashEmptierTest, ASecondRequestWhileOneRunsIsIgnored)
{
    trash.setItems({1000});
    Request second;
    Request duringConfirmation;
    emptier.emptyAfterConfirming(
        [&](const Features::Trash::TrashContents& contents) {
            request.confirmations.append(contents);
            duringConfirmation.start(emptier);
            return true;
        },
        [&](const Features::Trash::TrashOutcome& outcome) { request.reports.append(outcome); });
    second.start(emptier);
    EXPECT_EQ(emptier.generation(), 1);

    ASSERT_TRUE(request.awaitReport());
    EXPECT_EQ(request.confirmations.size(), 1);
    EXPECT_EQ(request.reports.size(), 1);
    EXPECT_TRUE(second.confirmations.isEmpty() && second.reports.isEmpty());
    EXPECT_TRUE(duringConfirmation.confirmations.isEmpty() && duringConfirmation.reports.isEmpty());
    EXPECT_EQ(emptier.generation(), 1);
    EXPECT_EQ(trash.emptyCount(), 1);
}

namespace {

// Two memory file systems standing for two drives, unmounted at the end.
class TwoDrives {
public:
    TwoDrives()
    {
        for (const QString& name : {QStringLiteral("first"), QStringLiteral("second")}) {
            const QString point = m_folder.path() + u'/' + name;
            QDir().mkpath(point);
            if (::mount("tessary-test", QFile::encodeName(point).constData(), "tmpfs", 0, "size=4m") != 0) {
                m_failure = std::strerror(errno);
                return;
            }
            m_points.append(point);
        }
    }
    ~TwoDrives()
    {
        for (const QString& point : m_points)
            ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
    }

    const QStringList& points() const { return m_points; }
    const std::string& failure() const { return m_failure; }
    QString home() const { return m_folder.path() + QStringLiteral("/home-trash"); }

private:
    QTemporaryDir m_folder;
    QStringList m_points;
    std::string m_failure;
};

void writeSmallFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(TrashEmptierOnDrives, EmptiesWhatCleanupPutInEachDrivesTrash)
{
    TwoDrives drives;
    if (!drives.failure().empty())
        GTEST_SKIP() << "cannot mount a memory file system here: " << drives.failure();
    // Only this test's drives: tests running beside it mount drives of their own.
    Platform::Linux::LinuxTrash trash(drives.home(), [&drives] {
        Platform::MountTable table = Platform::Linux::LinuxTrash::currentMounts();
        table.mounts.removeIf([&](const Platform::MountTable::Mount& mount) {
            return !drives.points().contains(mount.mountPoint);
        });
        return table;
    });
    for (const QString& point : drives.points()) {
        for (const QString& name : {QStringLiteral("a.log"), QStringLiteral("b.log")}) {
            writeSmallFile(point + u'/' + name);
            const auto moved = trash.moveToTrash(point, name);
            ASSERT_TRUE(moved) << moved.error().toStdString();
            ASSERT_TRUE(moved->startsWith(point + QStringLiteral("/.Trash"))) << moved->toStdString();
        }
    }
    writeSmallFile(drives.points().first() + QStringLiteral("/stays.txt"));

    Features::Trash::TrashEmptier emptier{trash};
    Request request;
    request.start(emptier);
    ASSERT_TRUE(request.awaitReport());
    ASSERT_EQ(request.confirmations.size(), 1);
    EXPECT_EQ(request.confirmations.first().count, 4);
    EXPECT_EQ(request.reports, QList<Features::Trash::TrashOutcome>{Features::Trash::TrashOutcome::emptied(4, 0)});
    for (const QString& point : drives.points())
        EXPECT_TRUE(QDir(point + QStringLiteral("/.Trash-") + QString::number(::getuid()) + QStringLiteral("/files"))
                        .isEmpty());
    EXPECT_TRUE(QFileInfo::exists(drives.points().first() + QStringLiteral("/stays.txt")));
}
