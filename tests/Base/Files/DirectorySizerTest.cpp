#include "Base/Files/DirectorySizer.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/Process/Subprocess.h"
#include "Support/UnprivilegedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Measurement = Base::DirectorySizer::Measurement;

void writeFile(const QString& path, qsizetype size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
}

// Eight mebibytes long, one block of data in the middle.
void writeSparseFile(const QString& path)
{
    const Base::FileDescriptor descriptor(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(descriptor.isValid());
    ASSERT_EQ(::ftruncate(descriptor.get(), 8 << 20), 0);
    const QByteArray block(4096, 's');
    ASSERT_EQ(::pwrite(descriptor.get(), block.constData(), size_t(block.size()), 4 << 20), block.size());
}

void link(const QString& target, const QString& path)
{
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

void symlink(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
}

// What du reports for the folder, in bytes.
qint64 du(const QString& folder)
{
    const auto output = Base::Subprocess::run(QStringLiteral("/usr/bin/du"), {QStringLiteral("-s"), QStringLiteral("--block-size=1"), folder}, 30);
    if (!output)
        return -1;
    return output->standardOut.section(u'\t', 0, 0).toLongLong();
}

// Measures `folder` in a child process that may open only a few more
// descriptors; gives the child's exit code: 0 when the measurement failed,
// 1 when it gave a total, 2 when the limit could not be set.
int measuredWithFewDescriptors(const QString& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(lowestFree + 4);
        if (lowestFree < 0 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::_exit(2);
        ::_exit(Base::DirectorySizer::measure(folder).ok() ? 1 : 0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The sequential walk and the parallel one over `pool`.
std::vector<Base::DirectorySizer::Options> modes(QThreadPool& pool)
{
    pool.setMaxThreadCount(4);
    return {Base::DirectorySizer::Options{}, Base::DirectorySizer::Options{&pool, false}};
}

void writeProcFile(const char* name, const QByteArray& text)
{
    const Base::FileDescriptor descriptor(::open(name, O_WRONLY | O_CLOEXEC));
    (void)::write(descriptor.get(), text.constData(), size_t(text.size()));
}

// As root a mount namespace alone will do; otherwise in a user namespace
// where we are root too.
bool enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const QByteArray uid = QByteArray::number(::getuid());
    const QByteArray gid = QByteArray::number(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    writeProcFile("/proc/self/setgroups", "deny");
    writeProcFile("/proc/self/uid_map", "0 " + uid + " 1");
    writeProcFile("/proc/self/gid_map", "0 " + gid + " 1");
    return true;
}

class DirectorySizerTest : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return root.filePath(relative); }

    QTemporaryDir root;
    QTemporaryDir outside;
};

} // namespace

TEST_F(DirectorySizerTest, MatchesDuOnATreeOfLinksSparseFilesAndAnUnreadableFolder)
{
    writeFile(path("a.txt"), 1000);
    writeFile(path("b.bin"), 100 * 1024);
    writeSparseFile(path("sparse.img"));
    writeFile(path("sub/deeper/c.txt"), 5000);
    writeFile(path("Tool.app/Contents/bin/tool"), 20000);
    QDir().mkpath(path("empty/nested/folders"));
    link(path("b.bin"), path("b-again.bin"));
    link(path("b.bin"), path("sub/b-elsewhere.bin"));
    writeFile(outside.filePath("big.bin"), 1 << 20);
    symlink(outside.path(), path("to-outside"));
    symlink(path("sub"), path("sub/deeper/to-parent"));
    symlink(path("missing") + QString(200, u'm'), path("dangling-with-a-long-target"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    writeFile(path("locked/inside.bin"), 64 * 1024);
    ::chmod(QFile::encodeName(path("locked")).constData(), 0);

    // The files' own lengths, a hard-linked one once, the sparse one whole;
    // the locked folder's file not at all.
    const qint64 logicalBytes = 1000 + 100 * 1024 + QFileInfo(path("sparse.img")).size() + 5000 + 20000;
    runUnprivileged({root.path(), outside.path()}, [&] {
        const qint64 duBytes = du(root.path());
        QThreadPool pool;
        for (const auto& options : modes(pool)) {
            const Measurement measured = Base::DirectorySizer::measure(root.path(), {}, options).value();
            EXPECT_EQ(measured.bytes, duBytes) << bool(options.pool);
            EXPECT_EQ(measured.files, 5);
            EXPECT_EQ(measured.logicalBytes, logicalBytes) << bool(options.pool);
            EXPECT_EQ(measured.skipped, 1);
            EXPECT_LT(measured.bytes, 1 << 20); // neither the link's target nor the sparse file's length
        }
    });
    ::chmod(QFile::encodeName(path("locked")).constData(), 0700);
}

TEST_F(DirectorySizerTest, AFolderThatVanishesMidWalkIsCountedAsSkipped)
{
    writeFile(path("kept/one"), 10);
    writeFile(path("kept/two"), 10);
    writeFile(path("gone/three"), 10);
    QThreadPool pool;
    for (const auto& options : modes(pool)) {
        writeFile(path("gone/three"), 10);
        // The third question comes after the root was listed and before any
        // subfolder is opened, in either mode; questions never overlap.
        std::mutex mutex;
        int checks = 0;
        const auto removeGone = [&] {
            const std::lock_guard lock(mutex);
            if (++checks == 3)
                QDir(path("gone")).removeRecursively();
            return false;
        };
        const Measurement measured = Base::DirectorySizer::measure(root.path(), removeGone, options).value();
        EXPECT_EQ(measured.files, 2) << bool(options.pool);
        EXPECT_EQ(measured.skipped, 1) << bool(options.pool);
    }
}

TEST_F(DirectorySizerTest, OneFileSystemLeavesMountsBelowTheFolderOut)
{
    writeFile(path("here/a"), 10);
    QDir().mkpath(path("here/mounted"));
    // A mount of our own needs a mount namespace: in a child, which reports
    // 1 when both modes kept to one file system, 0 when not, 2 when it could
    // not mount.
    const pid_t child = ::fork();
    if (child == 0) {
        const QByteArray mountPoint = QFile::encodeName(path("here/mounted"));
        if (!enterOwnMountNamespace() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("none", mountPoint.constData(), "tmpfs", 0, nullptr) != 0)
            ::_exit(2);
        for (int file = 0; file < 3; ++file) {
            const Base::FileDescriptor descriptor(::open((mountPoint + "/f" + QByteArray::number(file)).constData(),
                                                         O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            (void)::write(descriptor.get(), "x", 1);
        }
        QThreadPool pool;
        bool kept = Base::DirectorySizer::measure(path("here"))->files == 4;
        for (auto options : modes(pool)) {
            options.oneFileSystem = true;
            kept = kept && Base::DirectorySizer::measure(path("here"), {}, options)->files == 1;
        }
        ::_exit(kept ? 1 : 0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(DirectorySizerTest, AFolderOnlyCountsItsOwnBlocksWhenItHoldsNoFiles)
{
    EXPECT_EQ(Base::DirectorySizer::measure(path("missing")).value(), Measurement{});
    QDir().mkpath(path("empty/a/b"));
    const Measurement empty = Base::DirectorySizer::measure(path("empty")).value();
    EXPECT_EQ(empty.files, 0);
    EXPECT_EQ(empty.bytes, du(path("empty")));

    // A link given as the folder itself is followed; links inside never are.
    symlink(path("empty"), path("link"));
    EXPECT_EQ(Base::DirectorySizer::measure(path("link")).value(), empty);
}

TEST_F(DirectorySizerTest, WalksTreesDeeperThanItKeepsFoldersOpen)
{
    QString folder = root.path();
    for (int depth = 0; depth < 150; ++depth) {
        folder += QStringLiteral("/d");
        writeFile(folder + QStringLiteral("/f"), 10);
    }
    const Measurement measured = Base::DirectorySizer::measure(root.path()).value();
    EXPECT_EQ(measured.files, 150);
    EXPECT_EQ(measured.bytes, du(root.path()));
}

TEST_F(DirectorySizerTest, ACancelledWalkStopsWithinOneBatchOfFiles)
{
    for (int i = 0; i < 3000; ++i)
        writeFile(path(QStringLiteral("f%1").arg(i)), 1);

    int checks = 0;
    EXPECT_EQ(Base::DirectorySizer::measure(root.path(), [&] { return ++checks > 0; }).value(), Measurement{});
    EXPECT_EQ(checks, 1);

    // Asked before the root and before the first file, then again at 1024 files.
    checks = 0;
    const Measurement stopped = Base::DirectorySizer::measure(root.path(), [&] { return ++checks == 3; }).value();
    EXPECT_EQ(stopped.files, 1024);
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(Base::DirectorySizer::measure(root.path(), [] { return false; })->files, 3000);
}

TEST_F(DirectorySizerTest, ACancelledWalkStopsWithinAFewFolders)
{
    // Folders holding a file each: the file count is no help in noticing.
    const int folders = 2000;
    for (int i = 0; i < folders; ++i)
        writeFile(path(QStringLiteral("d%1/f").arg(i)), 1);

    // Once before the root and once per entry of it; cancelled from the
    // first few subfolders on.
    int checks = 0;
    const Measurement stopped = Base::DirectorySizer::measure(root.path(), [&] { return ++checks > 1 + folders + 3; }).value();
    EXPECT_GT(stopped.files, 0);
    EXPECT_LT(stopped.files, 10);
}

TEST_F(DirectorySizerTest, RunningOutOfDescriptorsIsAnErrorNotASmallerTotal)
{
    QString folder = root.path();
    for (int depth = 0; depth < 30; ++depth) {
        folder += QStringLiteral("/d");
        writeFile(folder + QStringLiteral("/f"), 10);
    }
    EXPECT_EQ(measuredWithFewDescriptors(root.path()), 0);
    EXPECT_EQ(Base::DirectorySizer::measure(root.path())->files, 30);
}
