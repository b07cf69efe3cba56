#include "Base/Files/FileDescriptor.h"
#include "Platform/Storage/LinuxTrash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using Platform::Linux::LinuxTrash;

namespace {

void writeFile(const QString& path, qsizetype bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

bool setImmutable(int fd, bool immutable)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return false;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    return ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
}

qint64 allocated(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return qint64(info.st_blocks) * 512;
}

// A Trash under a temporary folder, with a folder outside it that trashed
// links point at.
class LinuxTrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(files());
        QDir().mkpath(info());
        writeFile(outside() + QStringLiteral("/keep.bin"), 200'000);
    }

    QString root() const { return m_folder.path() + QStringLiteral("/Trash"); }
    QString files() const { return root() + QStringLiteral("/files"); }
    QString info() const { return root() + QStringLiteral("/info"); }
    QString outside() const { return m_folder.path() + QStringLiteral("/outside"); }

    // An item as trashing leaves it: the thing under files/, its record under info/.
    void trashed(const QString& name)
    {
        writeFile(info() + u'/' + name + QStringLiteral(".trashinfo"), 10);
    }

    void link(const QString& target, const QString& path)
    {
        ASSERT_TRUE(QFile::link(target, path));
    }

    QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(LinuxTrashTest, ANeverUsedTrashHoldsNothing)
{
    LinuxTrash trash(m_folder.path() + QStringLiteral("/Nowhere"));
    const Base::Result<Platform::TrashMeasurement> measurement = trash.measure();
    ASSERT_TRUE(measurement);
    EXPECT_TRUE(measurement->itemSizes.isEmpty());
    const Base::Result<Platform::TrashEmptying> emptying = trash.empty();
    ASSERT_TRUE(emptying);
    EXPECT_EQ(emptying->kept, 0);
}

TEST_F(LinuxTrashTest, AFilesFolderThatIsNoFolderCannotBeRead)
{
    QDir(files()).removeRecursively();
    writeFile(files(), 1);
    LinuxTrash trash(root());
    const Base::Result<Platform::TrashMeasurement> measurement = trash.measure();
    EXPECT_FALSE(measurement);
    EXPECT_FALSE(measurement.error().isEmpty());
    EXPECT_FALSE(trash.empty());
}

TEST_F(LinuxTrashTest, MeasuresAllocatedSizesWithoutFollowingLinks)
{
    writeFile(files() + QStringLiteral("/report.pdf"), 10'000);
    writeFile(files() + QStringLiteral("/project/src/main.c"), 5'000);
    writeFile(files() + QStringLiteral("/project/.hidden"), 3'000);
    link(outside(), files() + QStringLiteral("/project/linked"));
    link(outside(), files() + QStringLiteral("/shortcut"));

    const Base::Result<Platform::TrashMeasurement> measurement = LinuxTrash(root()).measure();
    ASSERT_TRUE(measurement);
    QList<qint64> sizes;
    for (const std::optional<qint64>& size : measurement->itemSizes) {
        ASSERT_TRUE(size.has_value());
        sizes.append(*size);
    }
    std::sort(sizes.begin(), sizes.end());
    // A folder counts its own blocks too, and a link only itself.
    const QString project = files() + QStringLiteral("/project");
    QList<qint64> expected{allocated(files() + QStringLiteral("/shortcut")), allocated(files() + QStringLiteral("/report.pdf")),
                           allocated(project) + allocated(project + QStringLiteral("/src"))
                               + allocated(project + QStringLiteral("/src/main.c")) + allocated(project + QStringLiteral("/.hidden"))
                               + allocated(project + QStringLiteral("/linked"))};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sizes, expected);
}

TEST_F(LinuxTrashTest, EmptyingRemovesItemsAndRecordsButNothingLinksPointAt)
{
    writeFile(files() + QStringLiteral("/report.pdf"), 10'000);
    trashed(QStringLiteral("report.pdf"));
    writeFile(files() + QStringLiteral("/mod/cache/v1/go.mod"), 100);
    link(outside(), files() + QStringLiteral("/mod/cache/outside"));
    // Module caches come read-only.
    ::chmod(QFile::encodeName(files() + QStringLiteral("/mod/cache/v1")).constData(), 0555);
    ::chmod(QFile::encodeName(files() + QStringLiteral("/mod/cache")).constData(), 0555);
    trashed(QStringLiteral("mod"));
    link(outside(), files() + QStringLiteral("/shortcut"));
    trashed(QStringLiteral("shortcut"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(files() + QStringLiteral("/pipe")).constData(), 0600), 0);
    trashed(QStringLiteral("pipe"));

    LinuxTrash trash(root());
    const Base::Result<Platform::TrashEmptying> emptying = trash.empty();
    ASSERT_TRUE(emptying);
    EXPECT_EQ(emptying->kept, 0);
    EXPECT_TRUE(emptying->error.isEmpty());
    EXPECT_EQ(entries(files()), QStringList());
    EXPECT_EQ(entries(info()), QStringList());
    EXPECT_EQ(entries(outside()), QStringList{QStringLiteral("keep.bin")});
    const Base::Result<Platform::TrashMeasurement> after = trash.measure();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->itemSizes.isEmpty());
}

TEST_F(LinuxTrashTest, AnItemThatCannotBeRemovedStaysWithItsRecord)
{
    writeFile(files() + QStringLiteral("/gone.txt"), 10);
    trashed(QStringLiteral("gone.txt"));
    const QString locked = files() + QStringLiteral("/locked");
    writeFile(locked + QStringLiteral("/inside.txt"), 10);
    trashed(QStringLiteral("locked"));

    // Locked: immutable where we may set that, else a folder we cannot open.
    Base::FileDescriptor inside(::open(QFile::encodeName(locked + QStringLiteral("/inside.txt")).constData(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(inside.isValid());
    const bool immutable = setImmutable(inside.get(), true);
    if (!immutable)
        ::chmod(QFile::encodeName(locked).constData(), 0);
    const bool lockedOut = immutable || ::access(QFile::encodeName(locked).constData(), R_OK) != 0;

    const Base::Result<Platform::TrashEmptying> emptying = LinuxTrash(root()).empty();

    if (immutable)
        setImmutable(inside.get(), false);
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    inside.reset();
    if (!lockedOut)
        GTEST_SKIP() << "no way to lock an item here";
    ASSERT_TRUE(emptying);
    EXPECT_EQ(emptying->kept, 1);
    EXPECT_FALSE(emptying->error.isEmpty());
    EXPECT_EQ(entries(files()), QStringList{QStringLiteral("locked")});
    EXPECT_EQ(entries(info()), QStringList{QStringLiteral("locked.trashinfo")});
}

TEST(LinuxTrash, LivesInTheDataFolder)
{
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(LinuxTrash::homeTrash(), QStringLiteral("/data/home/Trash"));
    qputenv("XDG_DATA_HOME", "relative");
    EXPECT_EQ(LinuxTrash::homeTrash(), QDir::homePath() + QStringLiteral("/.local/share/Trash"));
    if (wasSet)
        qputenv("XDG_DATA_HOME", previous);
    else
        qunsetenv("XDG_DATA_HOME");
}
