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

TEST_F(LinuxTrashTest, MovesEntriesInWithARecordEachAndNeverOverAnotherName)
{
    LinuxTrash trash(root());
    const QString folder = QFileInfo(m_folder.path()).canonicalFilePath() + QStringLiteral("/work");
    writeFile(folder + QStringLiteral("/old report.txt"), 10);
    link(outside() + QStringLiteral("/keep.bin"), folder + QStringLiteral("/shortcut"));

    const auto first = trash.moveToTrash(folder, QStringLiteral("old report.txt"));
    ASSERT_TRUE(first.ok()) << first.error().toStdString();
    writeFile(folder + QStringLiteral("/old report.txt"), 20);
    const auto second = trash.moveToTrash(folder, QStringLiteral("old report.txt"));
    const auto link = trash.moveToTrash(folder, QStringLiteral("shortcut"));
    ASSERT_TRUE(second.ok() && link.ok());

    const QString canonicalFiles = QFileInfo(files()).canonicalFilePath();
    EXPECT_EQ(*first, canonicalFiles + QStringLiteral("/old report.txt"));
    EXPECT_EQ(*second, canonicalFiles + QStringLiteral("/old report.txt.2"));
    EXPECT_TRUE(entries(folder).isEmpty());
    EXPECT_TRUE(QFileInfo(*link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside() + QStringLiteral("/keep.bin")));

    QFile record(info() + QStringLiteral("/old report.txt.2.trashinfo"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QByteArray text = record.readAll();
    EXPECT_TRUE(text.startsWith("[Trash Info]\nPath=" + QFile::encodeName(folder) + "/old%20report.txt\nDeletionDate="));
    EXPECT_EQ(record.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST_F(LinuxTrashTest, AFolderSwappedForALinkMovesNothing)
{
    LinuxTrash trash(root());
    const QString base = QFileInfo(m_folder.path()).canonicalFilePath();
    writeFile(base + QStringLiteral("/real/item"), 10);
    link(base + QStringLiteral("/real"), base + QStringLiteral("/swapped"));
    EXPECT_FALSE(trash.moveToTrash(base + QStringLiteral("/swapped"), QStringLiteral("item")).ok());
    EXPECT_FALSE(trash.moveToTrash(base + QStringLiteral("/real"), QStringLiteral("..")).ok());
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/real/item")));
    EXPECT_TRUE(entries(files()).isEmpty());
}

TEST_F(LinuxTrashTest, PutsBackIntoAFolderMadeAgainButNeverOverATakenPlace)
{
    LinuxTrash trash(root());
    const QString base = QFileInfo(m_folder.path()).canonicalFilePath();
    writeFile(base + QStringLiteral("/gone/a"), 10);
    writeFile(base + QStringLiteral("/kept/b"), 10);
    const auto a = trash.moveToTrash(base + QStringLiteral("/gone"), QStringLiteral("a"));
    const auto b = trash.moveToTrash(base + QStringLiteral("/kept"), QStringLiteral("b"));
    ASSERT_TRUE(a.ok() && b.ok());
    QDir(base + QStringLiteral("/gone")).removeRecursively();
    writeFile(base + QStringLiteral("/kept/b"), 3);

    EXPECT_TRUE(trash.putBack(*a, base + QStringLiteral("/gone"), QStringLiteral("a")).ok());
    EXPECT_TRUE(QFileInfo::exists(base + QStringLiteral("/gone/a")));
    EXPECT_FALSE(QFileInfo::exists(info() + QStringLiteral("/a.trashinfo")));
    EXPECT_FALSE(trash.putBack(*b, base + QStringLiteral("/kept"), QStringLiteral("b")).ok());
    EXPECT_EQ(QFileInfo(base + QStringLiteral("/kept/b")).size(), 3);
    EXPECT_TRUE(QFileInfo::exists(*b));

    // Only what lies in a Trash's files folder goes back.
    writeFile(outside() + QStringLiteral("/x"), 1);
    EXPECT_FALSE(trash.putBack(outside() + QStringLiteral("/x"), base + QStringLiteral("/kept"), QStringLiteral("x")).ok());
    EXPECT_TRUE(QFileInfo::exists(outside() + QStringLiteral("/x")));
}

namespace {

// Folders standing for mounted drives, each with what a person's Trash on
// it could look like.
class LinuxTrashDrivesTest : public LinuxTrashTest {
protected:
    QString drive(const QString& name) const { return m_folder.path() + QStringLiteral("/drives/") + name; }
    static QString uid() { return QString::number(::getuid()); }

    void trashedOn(const QString& trash, const QString& name, qsizetype bytes)
    {
        writeFile(trash + QStringLiteral("/files/") + name, bytes);
        writeFile(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"), 10);
    }

    void makeSticky(const QString& folder)
    {
        QDir().mkpath(folder);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    }

    Platform::MountTable mounts(const QStringList& points, const QString& type = QStringLiteral("ext4")) const
    {
        Platform::MountTable table;
        for (const QString& point : points)
            table.mounts.append({point, type, QStringLiteral("/dev/sdz"), 8, 0});
        return table;
    }
};

} // namespace

TEST_F(LinuxTrashDrivesTest, EveryDrivesOwnTrashIsCountedAndEmptiedButNoOneElses)
{
    trashed(QStringLiteral("home.txt"));
    writeFile(files() + QStringLiteral("/home.txt"), 10);
    trashedOn(drive(QStringLiteral("a")) + QStringLiteral("/.Trash-") + uid(), QStringLiteral("one"), 10);
    makeSticky(drive(QStringLiteral("b")) + QStringLiteral("/.Trash"));
    trashedOn(drive(QStringLiteral("b")) + QStringLiteral("/.Trash/") + uid(), QStringLiteral("two"), 10);
    trashedOn(drive(QStringLiteral("b")) + QStringLiteral("/.Trash-") + uid(), QStringLiteral("three"), 10);
    // A shared ".Trash" that is not sticky, or is a link, is no one's Trash.
    trashedOn(drive(QStringLiteral("c")) + QStringLiteral("/.Trash/") + uid(), QStringLiteral("not sticky"), 10);
    makeSticky(outside() + QStringLiteral("/elsewhere"));
    trashedOn(outside() + QStringLiteral("/elsewhere/") + uid(), QStringLiteral("linked"), 10);
    QDir().mkpath(drive(QStringLiteral("d")));
    link(outside() + QStringLiteral("/elsewhere"), drive(QStringLiteral("d")) + QStringLiteral("/.Trash"));
    // Another user's, and one on a network file system.
    trashedOn(drive(QStringLiteral("a")) + QStringLiteral("/.Trash-99999"), QStringLiteral("theirs"), 10);
    trashedOn(drive(QStringLiteral("n")) + QStringLiteral("/.Trash-") + uid(), QStringLiteral("remote"), 10);

    Platform::MountTable table = mounts({drive(QStringLiteral("a")), drive(QStringLiteral("b")), drive(QStringLiteral("c")),
                                         drive(QStringLiteral("d")), QStringLiteral("/nowhere/at/all")});
    // The same drive mounted twice counts once.
    table.mounts.append(mounts({drive(QStringLiteral("a")) + QStringLiteral("/.")}).mounts);
    table.mounts.append(mounts({drive(QStringLiteral("n"))}, QStringLiteral("nfs4")).mounts);
    LinuxTrash trash(root(), [table] { return table; });

    const auto measurement = trash.measure();
    ASSERT_TRUE(measurement);
    EXPECT_EQ(measurement->itemSizes.size(), 4);
    const auto emptying = trash.empty();
    ASSERT_TRUE(emptying);
    EXPECT_EQ(emptying->kept, 0);
    EXPECT_TRUE(emptying->error.isEmpty()) << emptying->error.toStdString();
    EXPECT_EQ(trash.measure()->itemSizes.size(), 0);
    EXPECT_TRUE(entries(drive(QStringLiteral("b")) + QStringLiteral("/.Trash/") + uid() + QStringLiteral("/info")).isEmpty());
    for (const QString& left : {drive(QStringLiteral("c")) + QStringLiteral("/.Trash/") + uid() + QStringLiteral("/files/not sticky"),
                                outside() + QStringLiteral("/elsewhere/") + uid() + QStringLiteral("/files/linked"),
                                drive(QStringLiteral("a")) + QStringLiteral("/.Trash-99999/files/theirs"),
                                drive(QStringLiteral("n")) + QStringLiteral("/.Trash-") + uid() + QStringLiteral("/files/remote")})
        EXPECT_TRUE(QFileInfo::exists(left)) << left.toStdString();
    // Looking never makes a Trash.
    EXPECT_FALSE(QFileInfo::exists(drive(QStringLiteral("c")) + QStringLiteral("/.Trash-") + uid()));
}

TEST_F(LinuxTrashDrivesTest, ADriveThatCannotBeEmptiedKeepsItsItemsAndNamesItself)
{
    const QString driveTrash = drive(QStringLiteral("a")) + QStringLiteral("/.Trash-") + uid();
    trashedOn(driveTrash, QStringLiteral("one"), 10);
    trashedOn(driveTrash, QStringLiteral("two"), 10);
    writeFile(files() + QStringLiteral("/home.txt"), 10);
    trashed(QStringLiteral("home.txt"));
    // Locked: an immutable files folder where we may set that, else one we may not write.
    const QByteArray lockedPath = QFile::encodeName(driveTrash + QStringLiteral("/files"));
    Base::FileDescriptor locked(::open(lockedPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(locked.isValid());
    const bool immutable = setImmutable(locked.get(), true);
    if (!immutable)
        ::chmod(lockedPath.constData(), 0500);
    const bool lockedOut = immutable || ::access(lockedPath.constData(), W_OK) != 0;
    const Platform::MountTable table = mounts({drive(QStringLiteral("a"))});
    LinuxTrash trash(root(), [table] { return table; });

    const auto emptying = trash.empty();
    const auto after = trash.measure();

    if (immutable)
        setImmutable(locked.get(), false);
    ::chmod(lockedPath.constData(), 0700);
    if (!lockedOut)
        GTEST_SKIP() << "no way to lock a folder here";
    ASSERT_TRUE(emptying);
    EXPECT_EQ(emptying->kept, 2);
    EXPECT_TRUE(emptying->error.startsWith(drive(QStringLiteral("a")) + QStringLiteral(": "))) << emptying->error.toStdString();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->itemSizes.size(), 2);
    EXPECT_TRUE(entries(files()).isEmpty());
}
