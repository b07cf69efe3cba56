#include "UI/Kit/FileIconCache.h"

#include "Support/GuiThreadWatchdog.h"
#include "Support/UnwrittenFifo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using UI::FileIconCache;

namespace {

QString writtenPicture(const QTemporaryDir& folder)
{
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = folder.filePath("picture.png");
    EXPECT_TRUE(image.save(path));
    return path;
}

// The Adwaita icon theme while it lives, the one before put back after.
class AdwaitaTheme {
public:
    AdwaitaTheme()
        : m_name(QIcon::themeName())
        , m_searchPaths(QIcon::themeSearchPaths())
    {
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    ~AdwaitaTheme()
    {
        QIcon::setThemeName(m_name);
        QIcon::setThemeSearchPaths(m_searchPaths);
    }
    AdwaitaTheme(const AdwaitaTheme&) = delete;
    AdwaitaTheme& operator=(const AdwaitaTheme&) = delete;

private:
    QString m_name;
    QStringList m_searchPaths;
};

} // namespace

TEST(FileIconCache, GivesTheSameIconPerPathAndAlwaysOne)
{
    FileIconCache cache;
    const QIcon first = cache.icon("/nowhere/at/all.txt");
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(cache.icon("/nowhere/at/all.txt").cacheKey(), first.cacheKey());
    EXPECT_EQ(cache.count(), 1);
}

TEST(FileIconCache, EmptiesItsStoreWholeBeyondFiveHundred)
{
    FileIconCache cache;
    cache.icon("/nowhere/0");
    for (int i = 1; i <= 500; ++i)
        cache.icon(QStringLiteral("/nowhere/%1").arg(i));
    EXPECT_EQ(cache.count(), 501);
    cache.icon("/nowhere/new");
    EXPECT_EQ(cache.count(), 1);
    cache.icon("/nowhere/0");
    EXPECT_EQ(cache.count(), 2) << "made afresh";
}

TEST(FileIconCache, DrawsMarkedPicturesAndFallsBackForOtherFiles)
{
    QTemporaryDir folder;
    const QString picture = writtenPicture(folder);
    const QString text = folder.filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    FileIconCache cache;
    cache.drawContents(picture);
    cache.drawContents(text);
    const QIcon drawn = cache.icon(picture);
    const QPixmap pixmap = drawn.pixmap(20, 20);
    EXPECT_EQ(pixmap.size(), QSize(20, 10));
    EXPECT_EQ(pixmap.toImage().pixelColor(10, 5), QColor(Qt::red));
    EXPECT_FALSE(cache.icon(text).isNull());

    // Marked after it was cached: the cached file icon stays.
    FileIconCache later;
    const QIcon before = later.icon(picture);
    later.drawContents(picture);
    EXPECT_EQ(later.icon(picture).cacheKey(), before.cacheKey());
}

TEST(FileIconCache, ReadsTheIconOfADesktopEntry)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"[Desktop Entry]\nName=Files\nIcon=org.gnome.Nautilus\n", QString("org.gnome.Nautilus")},
        {"[Desktop Entry]\nIcon = /usr/share/pixmaps/x.png \r\n", QString("/usr/share/pixmaps/x.png")},
        {"[Desktop Action New]\nIcon=other\n[Desktop Entry]\nIcon[de]=de\n", std::nullopt},
        {"# Icon=commented\nIcon=outside\n", std::nullopt},
        {"[Desktop Entry]\nIcon=\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(FileIconCache::desktopEntryIcon(entry), expected) << entry;
}

// A path in the palette may name a FIFO nobody writes to, under a desktop
// entry's or a picture's name: its icon is drawn without opening it to wait
// for a writer.
TEST(FileIconCache, AFifoUnderAFilesNameIsNeverWaitedOn)
{
    QTemporaryDir folder;
    const UnwrittenFifo entry(folder.filePath("held.desktop"));
    const UnwrittenFifo picture(folder.filePath("held.png"));
    ASSERT_TRUE(entry.isMade() && picture.isMade());
    FileIconCache cache;
    cache.drawContents(picture.path());
    for (const QString& fifo : {entry.path(), picture.path()}) {
        QIcon icon;
        const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring([&] { icon = cache.icon(fifo); });
        EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs) << fifo.toStdString();
        EXPECT_FALSE(icon.isNull()) << "the icon of its type, or a drawn page";
    }
}

// A hung server would hold the GUI thread at a stat or a read, so a path on
// a network mount gets the icon its name gives, a local one its contents'.
TEST(FileIconCache, APathOnANetworkMountIsKnownByItsNameAlone)
{
    const AdwaitaTheme theme;
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("folder"))) << "the Adwaita icon theme is installed";
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("Photos"));
    QFile::copy(writtenPicture(folder), folder.filePath("report"));
    const QString picture = folder.filePath("picture.png");
    const auto mountedAs = [&](const char* type) {
        return [type, point = folder.path()] {
            return Platform::MountTable{{{point, QString::fromLatin1(type), QStringLiteral("server:/share"), 0, 60}}};
        };
    };
    struct Seen {
        QString folder, unnamedPicture, drawnPicture;
    };
    const auto seen = [&](FileIconCache& cache) {
        cache.drawContents(picture);
        return Seen{cache.icon(folder.filePath("Photos")).name(), cache.icon(folder.filePath("report")).name(),
                    cache.icon(picture).name()};
    };
    FileIconCache local(mountedAs("ext4"));
    const Seen onDisk = seen(local);
    EXPECT_TRUE(onDisk.folder == "inode-directory" || onDisk.folder == "folder") << onDisk.folder.toStdString();
    EXPECT_TRUE(onDisk.unnamedPicture.startsWith("image")) << onDisk.unnamedPicture.toStdString();
    EXPECT_TRUE(onDisk.drawnPicture.isEmpty()) << "the picture itself, not a themed icon";
    for (const char* type : {"nfs4", "cifs", "fuse.sshfs", "autofs"}) {
        FileIconCache remote(mountedAs(type));
        const Seen overTheNetwork = seen(remote);
        EXPECT_FALSE(overTheNetwork.folder == "inode-directory" || overTheNetwork.folder == "folder") << type;
        EXPECT_FALSE(overTheNetwork.unnamedPicture.startsWith("image")) << type;
        EXPECT_TRUE(overTheNetwork.drawnPicture.startsWith("image")) << type << ": " << overTheNetwork.drawnPicture.toStdString();
    }
}

// A desktop entry on a local disk may name a picture on a share: that
// picture is not read either, and the entry gets the icon of its type.
TEST(FileIconCache, ADesktopEntrysPictureOnANetworkMountIsNotRead)
{
    const AdwaitaTheme theme;
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("text-x-generic"))) << "the Adwaita icon theme is installed";
    QTemporaryDir local;
    QTemporaryDir share;
    const QString picture = writtenPicture(share);
    const QString entry = local.filePath("viewer.desktop");
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nName=Viewer\nIcon=" + picture.toUtf8() + "\n");
    file.close();
    const auto shareMountedAs = [&](const char* type) {
        return [type, local = local.path(), share = share.path()] {
            return Platform::MountTable{{{local, QStringLiteral("ext4"), QStringLiteral("/dev/sda1"), 8, 1},
                                         {share, QString::fromLatin1(type), QStringLiteral("nas:/share"), 0, 60}}};
        };
    };
    FileIconCache onDisk(shareMountedAs("ext4"));
    EXPECT_TRUE(onDisk.icon(entry).name().isEmpty()) << "the picture itself, not a themed icon";
    for (const char* type : {"nfs4", "cifs", "fuse.sshfs", "fuseblk"}) {
        FileIconCache overTheNetwork(shareMountedAs(type));
        EXPECT_FALSE(overTheNetwork.icon(entry).name().isEmpty()) << type;
    }
}
