#include "Platform/Camera/ProcCameraActivity.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QFile>
#include <QProcess>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

using Platform::Linux::ProcCameraActivity;

namespace {

// Makes a character device node without opening it; false where this user may not.
bool makeCharacterNode(const QString& path, unsigned major, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, ::makedev(major, minor)) == 0;
}

} // namespace

TEST(ProcCameraActivity, VideoNodesAreCharacterDevicesOfMajor81NamedVideo)
{
    FileTree devices;
    devices.write(QStringLiteral("video9"), "a plain file");
    EXPECT_TRUE(ProcCameraActivity::videoNodes(QFile::encodeName(devices.path())).isEmpty());
    EXPECT_EQ(ProcCameraActivity(devices.path()).anyCameraRunning(), std::nullopt) << "no camera: absent, not false";

    if (!makeCharacterNode(devices.filePath(QStringLiteral("video0")), 81, 0))
        GTEST_SKIP() << "this user may not make device nodes, so no video node can be laid out";
    ASSERT_TRUE(makeCharacterNode(devices.filePath(QStringLiteral("video1")), 1, 3)); // the null device's numbers
    ASSERT_TRUE(makeCharacterNode(devices.filePath(QStringLiteral("media0")), 81, 1));
    EXPECT_EQ(ProcCameraActivity::videoNodes(QFile::encodeName(devices.path())),
              QList<QByteArray>{QFile::encodeName(devices.filePath(QStringLiteral("video0")))});

    // Descriptor links as /proc shows them; a process whose folder has no fd
    // (another user's) and names that are not processes are passed over.
    const QString node = devices.filePath(QStringLiteral("video0"));
    FileTree proc;
    proc.link(QStringLiteral("12/fd/0"), QStringLiteral("/dev/null"));
    proc.link(QStringLiteral("12/fd/4"), devices.filePath(QStringLiteral("video1")));
    proc.write(QStringLiteral("13/status"), "Name: other");
    proc.link(QStringLiteral("self/fd/5"), node);
    ProcCameraActivity activity(devices.path(), proc.path());
    EXPECT_EQ(activity.anyCameraRunning(), false);

    proc.link(QStringLiteral("40/fd/7"), node);
    EXPECT_EQ(activity.anyCameraRunning(), true);

    std::optional<std::optional<bool>> answered;
    activity.anyCameraRunning([&](std::optional<bool> running) { answered = running; });
    EXPECT_FALSE(answered.has_value()) << "the reading leaves the caller's thread";
    ASSERT_TRUE(eventually([&] { return answered.has_value(); }));
    EXPECT_EQ(*answered, true);
}

TEST(ProcCameraActivity, ARunningProcessHoldingTheNodeIsSeenUntilItEnds)
{
    FileTree devices;
    devices.write(QStringLiteral("camera"), "");
    const QByteArray node = QFile::encodeName(devices.filePath(QStringLiteral("camera")));

    QProcess holder;
    holder.setStandardInputFile(devices.filePath(QStringLiteral("camera")));
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted());
    EXPECT_TRUE(eventually([&] { return ProcCameraActivity::anyHolds("/proc", {node}); }));
    EXPECT_FALSE(ProcCameraActivity::anyHolds("/proc", {node + "-other"}));

    holder.kill();
    holder.waitForFinished();
    EXPECT_FALSE(ProcCameraActivity::anyHolds("/proc", {node}));
}
