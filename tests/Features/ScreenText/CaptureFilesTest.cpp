#include "Features/ScreenText/CaptureFiles.h"

#include "Support/FileTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <utime.h>

using namespace Features::ScreenText;

namespace {

void captureFilesSetModified(const QString& path, qint64 seconds)
{
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

} // namespace

TEST(CaptureFiles, KeepingThreeInOneSecondNumbersTheLaterOnesAndLeavesTheCapture)
{
    FileTree tree;
    tree.write("captures/capture-A.png", "picture");
    QDir().mkpath(tree.filePath("Screenshots"));
    const QString source = tree.filePath("captures/capture-A.png");
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const Base::Result<QString> kept = CaptureFiles::keep(source, "Screenshot", tree.filePath("Screenshots"), moment);
        ASSERT_TRUE(kept) << kept.error().toStdString();
        names.append(QFileInfo(*kept).fileName());
        EXPECT_TRUE(QFile::exists(source));
    }
    EXPECT_EQ(names, QStringList({"Tessary Screenshot 2024-03-05 at 14.07.09.png",
                                  "Tessary Screenshot 2024-03-05 at 14.07.09 2.png",
                                  "Tessary Screenshot 2024-03-05 at 14.07.09 3.png"}));
    QFile copy(tree.filePath("Screenshots/" + names.last()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "picture");
}

TEST(CaptureFiles, KeepingNeverWritesThroughALinkPlantedUnderTheNextName)
{
    FileTree tree;
    tree.write("capture-A.mov", "movie");
    tree.write("elsewhere/victim", "precious");
    QDir().mkpath(tree.filePath("kept"));
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    tree.link("kept/" + CaptureFiles::keptName("Recording", moment, "mov", 1), tree.filePath("elsewhere/victim"));

    const Base::Result<QString> kept = CaptureFiles::keep(tree.filePath("capture-A.mov"), "Recording", tree.filePath("kept"), moment);
    ASSERT_TRUE(kept);
    EXPECT_EQ(QFileInfo(*kept).fileName(), "Tessary Recording 2024-03-05 at 14.07.09 2.mov");
    QFile victim(tree.filePath("elsewhere/victim"));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "precious");
    // The mark the recent files read, where the file system keeps user attributes.
    char value[4] = {};
    const ssize_t length = ::getxattr(QFile::encodeName(*kept).constData(), "user.tessary.screenRecording", value, sizeof value);
    if (length >= 0) {
        EXPECT_EQ(QByteArray(value, int(length)), "1");
    }
}

TEST(CaptureFiles, KeepingIntoAMissingFolderSaysWhy)
{
    FileTree tree;
    tree.write("capture-A.png", "picture");
    const Base::Result<QString> kept = CaptureFiles::keep(tree.filePath("capture-A.png"), "Screenshot",
                                                          tree.filePath("gone"), QDateTime::currentDateTime());
    ASSERT_FALSE(kept);
    EXPECT_FALSE(kept.error().isEmpty());
}

TEST(CaptureFiles, TheTemporaryFolderIsPrivateAndRefusedWhenSomeoneElseCanEnterIt)
{
    FileTree tree;
    const QString folder = CaptureFiles::temporaryDirectory(tree.path());
    ASSERT_EQ(folder, tree.path() + "/Tessary/Tessary Captures");
    struct stat status{};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_TRUE(CaptureFiles::temporaryDirectory(tree.path()).isEmpty());

    FileTree planted;
    QDir().mkpath(planted.filePath("Tessary"));
    planted.link("Tessary/Tessary Captures", tree.path());
    EXPECT_TRUE(CaptureFiles::temporaryDirectory(planted.path()).isEmpty());
}

TEST(CaptureFiles, NewCapturesAreOwnerOnlyAndNeverReplaceAnything)
{
    FileTree tree;
    const QString path = CaptureFiles::temporaryPath(tree.path(), "png", "capture");
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression("^capture-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.png$")));
    ASSERT_TRUE(CaptureFiles::writeNew(path, "bytes"));
    struct stat status{};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_FALSE(CaptureFiles::writeNew(path, "other"));

    tree.write("target", "kept");
    tree.link("link.png", tree.filePath("target"));
    EXPECT_FALSE(CaptureFiles::writeNew(tree.filePath("link.png"), "through"));
    QFile target(tree.filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept");
}

TEST(CaptureFiles, TheSweepRemovesOnlyWhatIsOlderThanTheAgeAndFollowsNoLink)
{
    FileTree root;
    const QString folder = CaptureFiles::temporaryDirectory(root.path());
    ASSERT_FALSE(folder.isEmpty());
    FileTree outside;
    outside.write("keep/me", "outside");
    const qint64 now = 1'700'000'000;
    const auto write = [&](const QString& name, qint64 age) {
        QFile file(folder + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        captureFilesSetModified(file.fileName(), now - age);
    };
    write("capture-old.png", 86401);
    write("capture-edge.png", 86400);
    write("capture-new.png", 10);
    QDir().mkpath(folder + "/frames");
    write("frames/frame-1.png", 90000);
    captureFilesSetModified(folder + "/frames", now - 90000);
    ASSERT_EQ(::symlink(QFile::encodeName(outside.filePath("keep")).constData(),
                        QFile::encodeName(folder + "/planted").constData()), 0);
    captureFilesSetModified(folder + "/planted", now - 90000);

    EXPECT_EQ(CaptureFiles::sweep(folder, 86400, QDateTime::fromSecsSinceEpoch(now, QTimeZone::utc())), 3);
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({"capture-edge.png", "capture-new.png"}));
    EXPECT_TRUE(QFile::exists(outside.filePath("keep/me")));
    EXPECT_EQ(CaptureFiles::sweep(root.filePath("missing"), 86400, QDateTime::currentDateTime()), 0);
}
