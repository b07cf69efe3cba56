#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int permissionsOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ApplicationSupport, FolderLivesUnderTheHomeAndComesBackAfterDeletion)
{
    TemporaryHome home;
    const QString folder = Base::ApplicationSupport::directory();
    EXPECT_EQ(folder, home.path() + QStringLiteral("/Tessary"));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    const QString images = Base::ApplicationSupport::subdirectory(QStringLiteral("clipboard-images"));
    EXPECT_EQ(images, folder + QStringLiteral("/clipboard-images"));
    EXPECT_TRUE(QFileInfo(images).isDir());

    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_TRUE(QFileInfo(Base::ApplicationSupport::directory()).isDir());
    EXPECT_TRUE(QFileInfo(Base::ApplicationSupport::subdirectory(QStringLiteral("Settings Backups"))).isDir());
}

// Each level the application creates is owner-only from its creation, even
// under a permissive umask; a folder that was there before is left alone.
TEST(ApplicationSupport, EveryFolderItCreatesIsOwnerOnly)
{
    TemporaryHome home;
    ::chmod(QFile::encodeName(home.path()).constData(), 0755);
    const mode_t previousMask = ::umask(022);
    const QString created[] = {
        Base::ApplicationSupport::directory(),
        Base::ApplicationSupport::subdirectory(QStringLiteral("clipboard-images")),
        Base::ApplicationSupport::configurationDirectory(),
        home.path() + QStringLiteral("/config"),
    };
    ::umask(previousMask);
    for (const QString& folder : created)
        EXPECT_EQ(permissionsOf(folder), 0700) << qPrintable(folder);
    EXPECT_EQ(permissionsOf(home.path()), 0755);
}

TEST(ApplicationSupport, FollowsXdgDataHomeWhenNoHomeIsGiven)
{
    QTemporaryDir data, user;
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    const QByteArray previousHome = qgetenv("HOME");
    qunsetenv("TESSARY_HOME");
    qputenv("HOME", user.path().toUtf8());
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    EXPECT_EQ(Base::ApplicationSupport::directory(), data.path() + QStringLiteral("/Tessary"));
    qputenv("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(Base::ApplicationSupport::directory(), user.path() + QStringLiteral("/.local/share/Tessary"));
    qputenv("XDG_DATA_HOME", previousData);
    qputenv("HOME", previousHome);
}

TEST(ApplicationSupport, SettingsFolderFollowsTessaryHomeThenXdgConfigHome)
{
    QTemporaryDir config, user;
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", user.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        TemporaryHome home;
        EXPECT_EQ(Base::ApplicationSupport::configurationDirectory(), home.path() + QStringLiteral("/config/Tessary"));
    }
    qunsetenv("TESSARY_HOME");
    EXPECT_EQ(Base::ApplicationSupport::configurationDirectory(), config.path() + QStringLiteral("/Tessary"));
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(Base::ApplicationSupport::configurationDirectory(), user.path() + QStringLiteral("/.config/Tessary"));
    qputenv("XDG_CONFIG_HOME", previousConfig);
    qputenv("HOME", previousHome);
}

TEST(ApplicationSupport, RestrictingAMissingFileDoesNothing)
{
    TemporaryHome home;
    Base::ApplicationSupport::restrictPermissions(home.path() + QStringLiteral("/missing"), 0600);
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/missing")));
}

TEST(AtomicFile, StoreFilesAreOwnerOnlyFromCreationAndAfterEveryWrite)
{
    TemporaryHome home;
    const QString path = Base::ApplicationSupport::directory() + QStringLiteral("/store.json");
    const mode_t previousMask = ::umask(0);
    EXPECT_TRUE(Base::AtomicFile::write(path, "first"));
    EXPECT_EQ(permissionsOf(path), 0600);
    ::chmod(QFile::encodeName(path).constData(), 0644);
    EXPECT_TRUE(Base::AtomicFile::write(path, "second"));
    ::umask(previousMask);
    EXPECT_EQ(permissionsOf(path), 0600);
    EXPECT_EQ(contentsOf(path), QByteArray("second"));
    EXPECT_EQ(QDir(Base::ApplicationSupport::directory()).entryList(QDir::Files), QStringList{QStringLiteral("store.json")});

    EXPECT_TRUE(Base::AtomicFile::write(home.path() + QStringLiteral("/launch.command"), "#!/bin/sh\n", 0700));
    EXPECT_EQ(permissionsOf(home.path() + QStringLiteral("/launch.command")), 0700);
}

// Fails before the file exists, and at the final rename, where the temporary
// file has to go again; the reason is the step's own.
TEST(AtomicFile, AFailedWriteGivesTheReasonAndLeavesNothing)
{
    TemporaryHome home;
    const Base::Result<void> missingFolder = Base::AtomicFile::write(home.path() + QStringLiteral("/missing/store.json"), "data");
    EXPECT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.error(), QString::fromStdString(std::system_category().message(ENOENT)));

    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder")));
    const Base::Result<void> overFolder = Base::AtomicFile::write(home.path() + QStringLiteral("/folder"), "data");
    EXPECT_FALSE(overFolder);
    EXPECT_EQ(overFolder.error(), QString::fromStdString(std::system_category().message(EISDIR)));
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/folder")).isDir());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(AtomicFile, MovingAsideNeverOverwritesAnEarlierCopy)
{
    TemporaryHome home;
    const QString path = home.path() + QStringLiteral("/history.json");
    ASSERT_TRUE(Base::AtomicFile::write(path, "garbage one"));
    const auto first = Base::AtomicFile::moveAside(path);
    ASSERT_TRUE(Base::AtomicFile::write(path, "garbage two"));
    const auto second = Base::AtomicFile::moveAside(path);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(contentsOf(*first), QByteArray("garbage one"));
    EXPECT_EQ(contentsOf(*second), QByteArray("garbage two"));
    EXPECT_FALSE(Base::AtomicFile::moveAside(path));
}

// Dotfile managers keep settings files as links; the write goes through
// them, relative, absolute, chained or to a target not yet made.
TEST(AtomicFile, AWriteThroughALinkReplacesTheTargetAndKeepsTheLink)
{
    TemporaryHome home;
    const QString dotfiles = home.path() + QStringLiteral("/dotfiles");
    const QString config = home.path() + QStringLiteral("/config");
    ASSERT_TRUE(QDir().mkpath(dotfiles) && QDir().mkpath(config));
    const QString target = dotfiles + QStringLiteral("/settings.plist");
    const QString link = config + QStringLiteral("/settings.plist");
    const QList<std::pair<const char*, QStringList>> chains{
        {"relative", {QStringLiteral("../dotfiles/settings.plist")}},
        {"absolute", {target}},
        {"chained", {config + QStringLiteral("/middle"), QStringLiteral("../dotfiles/settings.plist")}},
        {"dangling", {target}},
    };
    for (const auto& [name, steps] : chains) {
        QFile::remove(link);
        QFile::remove(config + QStringLiteral("/middle"));
        QFile::remove(target);
        if (qstrcmp(name, "dangling") != 0) {
            ASSERT_TRUE(Base::AtomicFile::write(target, "before"));
        }
        QString from = link;
        for (const QString& step : steps) {
            ASSERT_EQ(::symlink(QFile::encodeName(step).constData(), QFile::encodeName(from).constData()), 0) << name;
            from = config + QStringLiteral("/middle");
        }

        EXPECT_TRUE(Base::AtomicFile::write(link, "after")) << name;
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << name;
        EXPECT_EQ(contentsOf(target), QByteArray("after")) << name;
        EXPECT_EQ(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("settings.plist")}) << name;
    }

    // An unreadable target is moved aside beside itself, and the link is kept.
    const Base::Result<QString> aside = Base::AtomicFile::moveAside(link);
    ASSERT_TRUE(aside);
    EXPECT_EQ(QFileInfo(*aside).absolutePath(), dotfiles);
    EXPECT_EQ(contentsOf(*aside), QByteArray("after"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(Base::AtomicFile::write(link, "afresh"));
    EXPECT_EQ(contentsOf(target), QByteArray("afresh"));
}

TEST(AtomicFile, OnlyTheStoresOwnStaleTemporariesAreRemoved)
{
    TemporaryHome home;
    const QString folder = home.path();
    const QString path = folder + QStringLiteral("/settings.plist");
    const QStringList stale{QStringLiteral("settings.plist.Ab12Cd"), QStringLiteral("settings.plist.zzzzzz")};
    const QStringList kept{
        QStringLiteral("settings.plist"),          QStringLiteral("settings.plist.Ab12C"),
        QStringLiteral("settings.plist.Ab12Cd7"),  QStringLiteral("settings.plist.Ab-2Cd"),
        QStringLiteral("other.plist.Ab12Cd"),      QStringLiteral("settings.plist.unreadable-20260101-120000"),
        QStringLiteral("xsettings.plist.Ab12Cd"),
    };
    for (const QString& name : stale + kept)
        ASSERT_TRUE(Base::AtomicFile::write(folder + u'/' + name, "data"));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("settings.plist.Folder")));
    ASSERT_EQ(::symlink("settings.plist", QFile::encodeName(folder + QStringLiteral("/settings.plist.LinkTo"))), 0);

    Base::AtomicFile::removeStaleTemporaries(path);

    QStringList expected = kept + QStringList{QStringLiteral("settings.plist.Folder"), QStringLiteral("settings.plist.LinkTo")};
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    expected.sort();
    left.sort();
    EXPECT_EQ(left, expected);
}
