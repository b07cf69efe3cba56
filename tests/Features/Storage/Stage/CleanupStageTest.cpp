#include "Features/Storage/Stage/CleanupStage.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace Features::Storage;

namespace {

dev_t deviceOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_dev;
}

// A home folder "ana" beside "anabel", and folders standing for mounted disks.
class CleanupRulesHome : public testing::Test {
protected:
    CleanupRulesHome()
    {
        for (const char* relative : {"ana/Documents/report.pdf", "ana/iCloud Drive/a", "ana/Library/Caches/c",
                 "ana/Library/Mobile Documents/x/y", "ana/Library/CloudStorage/z", "ana/Projects/p", "ana/Downloads/old.zip",
                 "ana/Tunes/song.ogg", "ana/.config/app/settings", "anabel/x", "disks/Backup/old", "disks/Plain/old",
                 "outside/x"})
            m_tree.write(QString::fromLatin1(relative), "x");
        m_tree.write(QStringLiteral("ana/.config/user-dirs.dirs"),
                     "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Tunes\"\nXDG_TEMPLATES_DIR=\"$HOME/\"\n");
        m_tree.link(QStringLiteral("ana/link"), QStringLiteral("/usr/lib"));
        m_tree.link(QStringLiteral("outside/to-old-zip"), home() + QStringLiteral("/Downloads/old.zip"));
        m_tree.link(QStringLiteral("ana/docs"), home() + QStringLiteral("/Documents"));
    }

    QString home() const { return m_tree.filePath(QStringLiteral("ana")); }
    QString disk(const QString& name) const { return m_tree.filePath(QStringLiteral("disks/") + name); }

    CleanupRules rules() const
    {
        QStringList protectedFolders;
        for (const QString& name : CleanupRules::protectedHomeFolderNames())
            protectedFolders.append(home() + u'/' + name);
        protectedFolders += CleanupRules::userDirectories(home(), home() + QStringLiteral("/.config"));
        protectedFolders += {home() + QStringLiteral("/.config"), home() + QStringLiteral("/.local")};
        QStringList synced;
        for (const QString& name : CleanupRules::syncedLibraryFolderNames())
            synced.append(home() + QStringLiteral("/Library/") + name);
        // Backup is a disk of its own; Plain is a folder where a disk was, its
        // files on another device than the table says; Gone holds nothing.
        const dev_t device = deviceOf(m_tree.path());
        return CleanupRules(home(), protectedFolders, synced,
                            {{disk(QStringLiteral("Backup")), device}, {disk(QStringLiteral("Plain")), device + 1},
                             {disk(QStringLiteral("Gone")), device}});
    }

    FileTree m_tree;
};

} // namespace

TEST_F(CleanupRulesHome, AllowsOnlyWhatLiesInsideHomeOrOnAnotherDisk)
{
    const CleanupRules cleanup = rules();
    const struct {
        QString path;
        bool allowed;
    } cases[] = {
        {home(), false},
        {home() + QStringLiteral("/"), false},
        {home() + QStringLiteral("/Documents"), false},
        {home() + QStringLiteral("/Documents/report.pdf"), true},
        {home() + QStringLiteral("/docs"), false}, // another way to the protected folder
        {home() + QStringLiteral("/iCloud Drive"), false},
        {home() + QStringLiteral("/Library"), false},
        {home() + QStringLiteral("/Library/Caches"), true},
        {home() + QStringLiteral("/Library/Mobile Documents/x/y"), false},
        {home() + QStringLiteral("/Library/CloudStorage"), false},
        {home() + QStringLiteral("/Projects"), true},
        {home() + QStringLiteral("/Tunes"), false}, // the XDG music folder
        {home() + QStringLiteral("/Tunes/song.ogg"), true},
        {home() + QStringLiteral("/.config"), false},
        {home() + QStringLiteral("/.config/app"), true},
        {home() + QStringLiteral("/Projects/../Documents"), false},
        {m_tree.filePath(QStringLiteral("anabel/x")), false},
        {home() + QStringLiteral("/link"), false}, // leads to a system folder
        {m_tree.filePath(QStringLiteral("outside/to-old-zip")), true}, // leads into home
        {m_tree.filePath(QStringLiteral("outside/x")), false},
        {disk(QStringLiteral("Backup")), false},
        {disk(QStringLiteral("Backup/old")), true},
        {disk(QStringLiteral("Plain/old")), false},
        {disk(QStringLiteral("Gone/x")), false},
        {QStringLiteral("/var/tmp/x"), false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(cleanup.isAllowed(row.path), row.allowed) << row.path.toStdString();
    EXPECT_TRUE(cleanup.hasVolumePathShape(disk(QStringLiteral("Gone/x"))));
    EXPECT_FALSE(cleanup.hasVolumePathShape(disk(QStringLiteral("Backup"))));
}

TEST_F(CleanupRulesHome, UserDirectoriesExpandHomeAndLeaveOutUnsetFolders)
{
    EXPECT_EQ(CleanupRules::userDirectories(home(), home() + QStringLiteral("/.config")),
              QStringList{home() + QStringLiteral("/Tunes")});
    EXPECT_TRUE(CleanupRules::userDirectories(home(), home() + QStringLiteral("/missing")).isEmpty());
}

TEST_F(CleanupRulesHome, TheStageKeepsEachPathOnceAsGivenAndRefusesWhatTheRulesDo)
{
    CleanupStage stage(rules());
    const QString link = m_tree.filePath(QStringLiteral("outside/to-old-zip"));
    const StagedItem zip{link, QStringLiteral("Found in Find"), std::nullopt, ReclaimableItem::Safety::losesState, {}, {}};
    const StagedItem caches{home() + QStringLiteral("/Library/Caches"), QStringLiteral("Cleanup"), 300,
        ReclaimableItem::Safety::regenerates, {}, QStringLiteral("Caches")};

    EXPECT_TRUE(stage.stage(zip));
    EXPECT_TRUE(stage.stage(zip));
    EXPECT_EQ(stage.total(), 0);
    EXPECT_TRUE(stage.stage(caches));
    EXPECT_FALSE(stage.stage({home() + QStringLiteral("/Documents"), {}, 10, {}, {}, {}}));
    ASSERT_EQ(stage.items(), (QList<StagedItem>{zip, caches}));
    EXPECT_TRUE(stage.contains(link));
    EXPECT_FALSE(stage.contains(link + u'/')); // another spelling is another item
    EXPECT_EQ(stage.total(), 300);

    stage.unstage(home() + QStringLiteral("/Projects"));
    EXPECT_EQ(stage.items().size(), 2);
    stage.unstage(link);
    stage.unstage(caches.path);
    EXPECT_TRUE(stage.items().isEmpty());
    EXPECT_EQ(stage.total(), 0);
}
