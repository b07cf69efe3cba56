#include "Core/Applications/AppIndex.h"

#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>

using Core::AppIndex;
using Core::LaunchableApp;

namespace {

QStringList appNames(const QList<LaunchableApp>& apps)
{
    QStringList names;
    for (const LaunchableApp& app : apps)
        names.append(app.name);
    return names;
}

QStringList appIds(const QList<LaunchableApp>& apps)
{
    QStringList ids;
    for (const LaunchableApp& app : apps)
        ids.append(app.desktopID.value_or(QString()));
    return ids;
}

// A person's folder and a system folder of desktop entries.
class AppIndexTree : public testing::Test {
protected:
    FileTree tree;
    Platform::Fake::FakeApplicationCatalogue catalogue;
    QString user;
    QString system;

    void SetUp() override
    {
        user = tree.filePath(QStringLiteral("user/applications"));
        system = tree.filePath(QStringLiteral("system/applications"));
        catalogue.setFolders({user, tree.filePath(QStringLiteral("missing/applications")), system});
    }

    void entry(const QString& path, const QString& name = {})
    {
        tree.write(path, "[Desktop Entry]\n");
        if (!name.isEmpty())
            catalogue.setName(tree.filePath(path), name);
    }
};

} // namespace

TEST_F(AppIndexTree, ListsEntriesOfEachFolderAndItsSubfoldersOnceByIdSortedByName)
{
    entry("user/applications/org.example.Editor.desktop", "Editor (mine)");
    entry("system/applications/org.example.Editor.desktop", "Editor");
    entry("system/applications/zeta.desktop", "zeta");
    entry("system/applications/Alpha.desktop", "Alpha");
    entry("system/applications/kde/konsole.desktop", "Konsole");
    entry("system/applications/kde/deeper/too-deep.desktop", "Too Deep");
    entry("system/applications/Shouting.DESKTOP", "Shouting");
    entry("system/applications/.hidden.desktop", "Hidden File");
    entry("system/applications/.private/inside.desktop", "Inside Hidden Folder");
    entry("system/applications/readme.txt", "Readme");

    const QList<LaunchableApp> apps = AppIndex::scan(catalogue);
    EXPECT_EQ(appNames(apps), (QStringList{"Alpha", "Editor (mine)", "Konsole", "zeta"}));
    EXPECT_EQ(appIds(apps), (QStringList{"Alpha", "org.example.Editor", "kde-konsole", "zeta"}));
    EXPECT_EQ(apps.at(1).url, QUrl::fromLocalFile(QFileInfo(user + "/org.example.Editor.desktop").canonicalFilePath()));
}

TEST_F(AppIndexTree, AnEntryThePersonHidAlsoHidesTheSystemsEntryOfThatId)
{
    entry("user/applications/org.example.Noisy.desktop");
    catalogue.hide(tree.filePath("user/applications/org.example.Noisy.desktop"));
    entry("system/applications/org.example.Noisy.desktop", "Noisy");
    entry("system/applications/quiet.desktop", "Quiet");
    EXPECT_EQ(appNames(AppIndex::scan(catalogue)), QStringList{"Quiet"});
}

TEST_F(AppIndexTree, LinksAreListedAtTheirTargetAndDanglingOnesAreSkipped)
{
    entry("elsewhere/target.desktop", "Linked");
    tree.link("user/applications/linked.desktop", tree.filePath("elsewhere/target.desktop"));
    tree.link("user/applications/gone.desktop", tree.filePath("elsewhere/nothing.desktop"));
    entry("system/applications/gone.desktop", "Gone but installed");
    const QList<LaunchableApp> apps = AppIndex::scan(catalogue);
    EXPECT_EQ(appNames(apps), (QStringList{"Gone but installed", "Linked"}));
    EXPECT_EQ(apps.last().url, QUrl::fromLocalFile(QFileInfo(tree.filePath("elsewhere/target.desktop")).canonicalFilePath()));
    EXPECT_EQ(apps.last().desktopID, QStringLiteral("linked"));
}

TEST_F(AppIndexTree, TheFileManagerIsAlwaysListedButOnlyOnce)
{
    entry("outside/org.example.Files.desktop", "Files");
    catalogue.setFileManagerEntry(tree.filePath("outside/org.example.Files.desktop"));
    EXPECT_EQ(appNames(AppIndex::scan(catalogue)), QStringList{"Files"});

    entry("system/applications/org.example.Files.desktop", "Files (system)");
    EXPECT_EQ(appNames(AppIndex::scan(catalogue)), QStringList{"Files (system)"});
}

TEST_F(AppIndexTree, AReadRescansOnlyWhenAStampedFolderChanged)
{
    entry("system/applications/alpha.desktop", "Alpha");
    entry("system/applications/utilities/beta.desktop", "Beta");
    AppIndex index(catalogue);
    EXPECT_TRUE(eventually([&] { return appNames(index.apps()) == QStringList{"Alpha", "Beta"}; }));
    const AppIndex::Stamps stamps = AppIndex::stamps(catalogue);
    EXPECT_EQ(stamps.keys(), (QStringList{system, system + "/utilities"}));

    const int reads = catalogue.nameReads();
    EXPECT_EQ(appNames(index.apps()), (QStringList{"Alpha", "Beta"}));
    eventually([] { return false; }, 50); // the stamps are compared meanwhile
    EXPECT_EQ(catalogue.nameReads(), reads);

    // A new entry in a subfolder changes that folder's date; dates are set by
    // hand so the test needs no second to pass.
    entry("system/applications/utilities/gamma.desktop", "Gamma");
    const struct timespec later[2] = {{0, UTIME_OMIT}, {QDateTime::currentSecsSinceEpoch() + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(system + "/utilities").constData(), later, 0), 0);
    EXPECT_TRUE(eventually([&] { return appNames(index.apps()) == QStringList{"Alpha", "Beta", "Gamma"}; }));
}

TEST_F(AppIndexTree, AnEmptyListIsScannedAgainAtEveryRead)
{
    AppIndex index(catalogue);
    EXPECT_TRUE(index.apps().isEmpty());
    eventually([] { return false; }, 50);
    entry("user/applications/late.desktop", "Late");
    EXPECT_TRUE(eventually([&] { return appNames(index.apps()) == QStringList{"Late"}; }));
}

// A desktop entry is anyone's file: reading one may wait, so the palette's
// thread never does.
TEST_F(AppIndexTree, ReadsAndPrewarmsScanOnlyInTheBackground)
{
    entry("user/applications/alpha.desktop", "Alpha");
    AppIndex index(catalogue);
    index.prewarm();
    (void)index.apps();
    ASSERT_TRUE(eventually([&] { return index.hasList(); }));
    EXPECT_EQ(appNames(index.apps()), QStringList{"Alpha"});
    EXPECT_FALSE(catalogue.nameReadThreads().contains(QThread::currentThread()));
    EXPECT_EQ(catalogue.nameReads(), 1); // the read while the prewarm ran asked for no second scan
}

TEST_F(AppIndexTree, LaunchingHandsTheEntryToTheCatalogue)
{
    entry("user/applications/alpha.desktop", "Alpha");
    AppIndex index(catalogue);
    index.prewarm();
    ASSERT_TRUE(eventually([&] { return index.hasList(); }));
    const QList<LaunchableApp> apps = index.apps();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_TRUE(index.launch(apps.first()).ok());
    EXPECT_EQ(catalogue.launched(), QStringList{apps.first().url.toLocalFile()});
    catalogue.failLaunches(QStringLiteral("The application could not be started."));
    EXPECT_EQ(index.launch(apps.first()).error(), QStringLiteral("The application could not be started."));
}
