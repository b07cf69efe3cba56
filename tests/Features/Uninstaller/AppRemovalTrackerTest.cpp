#include "Features/Uninstaller/AppRemovalTracker.h"

#include <QFile>
#include <QTemporaryDir>

#include "RemovalTestHome.h"

#include <gtest/gtest.h>

using Features::Uninstaller::AppRemovalTracker;
using Features::Uninstaller::RemovedApp;

namespace {

class AppRemovalTrackerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    QString trash() const { return m_home.trash(); }
    QString apps() const { return m_home.apps(); }
    QString entries() const { return m_home.entries(); }
    static void put(const QString& path, const QByteArray& id) { ASSERT_TRUE(RemovalTestHome::put(path, id)); }

    AppRemovalTracker tracker() const
    {
        return AppRemovalTracker(trash(), {{apps(), QStringLiteral(".AppImage")}, {entries(), QStringLiteral(".desktop")}},
            &RemovalTestHome::identify);
    }

    RemovalTestHome m_home;
    const QDateTime m_now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
};

} // namespace

TEST_F(AppRemovalTrackerTest, AnAppImageThrownAwayIsReportedOnceAMinuteAndFromTheTrashFirst)
{
    put(apps() + QStringLiteral("/Editor.AppImage"), "org.example.Editor");
    AppRemovalTracker watcher = tracker();
    watcher.start();
    EXPECT_TRUE(watcher.canReadTrash());
    EXPECT_EQ(watcher.trackedFolders(), (QStringList{trash(), apps(), entries()}));

    ASSERT_TRUE(QFile::rename(apps() + QStringLiteral("/Editor.AppImage"), trash() + QStringLiteral("/Editor.AppImage")));
    EXPECT_EQ(watcher.check(m_now), (QList<RemovedApp>{{QStringLiteral("Editor"),
                                        QStringLiteral("org.example.Editor"), trash() + QStringLiteral("/Editor.AppImage")}}))
        << "seen by both routes, reported once, where it now lies";

    put(trash() + QStringLiteral("/Editor.2.AppImage"), "org.example.Editor");
    EXPECT_TRUE(watcher.check(m_now.addSecs(59)).isEmpty()) << "the same id within a minute";
    put(trash() + QStringLiteral("/Editor.3.AppImage"), "org.example.Editor");
    EXPECT_EQ(watcher.check(m_now.addSecs(60)).size(), 1);

    ASSERT_TRUE(QFile::remove(trash() + QStringLiteral("/Editor.AppImage")));
    ASSERT_TRUE(QFile::rename(trash() + QStringLiteral("/Editor.2.AppImage"), apps() + QStringLiteral("/Editor.AppImage")));
    EXPECT_TRUE(watcher.check(m_now.addSecs(600)).isEmpty()) << "emptying the Trash or putting back says nothing";
}

TEST_F(AppRemovalTrackerTest, WithoutTheTrashTheFoldersSayWhereAnAppWas)
{
    put(apps() + QStringLiteral("/Editor.AppImage"), "org.example.Editor");
    put(apps() + QStringLiteral("/Nameless.AppImage"), "");
    put(apps() + QStringLiteral("/Shouty.APPIMAGE"), "org.example.Shouty");
    put(entries() + QStringLiteral("/org.example.Viewer.desktop"), "org.example.Viewer");
    AppRemovalTracker watcher(QStringLiteral("/nonexistent/Trash/files"), {{apps(), QStringLiteral(".AppImage")},
        {entries(), QStringLiteral(".desktop")}, {m_home.path(QStringLiteral("missing")), QStringLiteral(".desktop")}},
        &RemovalTestHome::identify);
    watcher.start();
    EXPECT_FALSE(watcher.canReadTrash());
    EXPECT_EQ(watcher.trackedFolders(), (QStringList{apps(), entries()}));

    ASSERT_TRUE(QFile::rename(apps() + QStringLiteral("/Editor.AppImage"), apps() + QStringLiteral("/Writer.AppImage")));
    for (const char* gone : {"/Nameless.AppImage", "/Shouty.APPIMAGE"})
        ASSERT_TRUE(QFile::remove(apps() + QLatin1String(gone)));
    ASSERT_TRUE(QFile::remove(entries() + QStringLiteral("/org.example.Viewer.desktop")));
    EXPECT_EQ(watcher.check(m_now), (QList<RemovedApp>{
                                        {QStringLiteral("Editor"), QStringLiteral("org.example.Editor"), apps() + QStringLiteral("/Editor.AppImage")},
                                        {QStringLiteral("org.example.Viewer"), QStringLiteral("org.example.Viewer"),
                                            entries() + QStringLiteral("/org.example.Viewer.desktop")},
                                    }))
        << "a rename departs; no id and a name of another case are never reported";

    ASSERT_TRUE(QFile::remove(apps() + QStringLiteral("/Writer.AppImage")));
    EXPECT_EQ(watcher.check(m_now.addSecs(61)).size(), 1) << "the renamed one is tracked under its new name";
}

TEST_F(AppRemovalTrackerTest, TwoArrivalsOfOneIdInOneLookAreOneReport)
{
    AppRemovalTracker watcher = tracker();
    watcher.start();
    put(trash() + QStringLiteral("/A.AppImage"), "org.example.Same");
    put(trash() + QStringLiteral("/B.AppImage"), "org.example.Same");
    EXPECT_EQ(watcher.check(m_now).size(), 1);
}

TEST(AppRemovalTracker, ListsOnlyFoldersThatCanBeListed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(AppRemovalTracker::namesIn(folder.path(), QStringLiteral(".AppImage")), QSet<QString>{});
    EXPECT_FALSE(AppRemovalTracker::namesIn(folder.filePath(QStringLiteral("missing")), QStringLiteral(".AppImage")));
    const auto [arrived, departed] = AppRemovalTracker::changes({QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(arrived, QSet<QString>{QStringLiteral("c")});
    EXPECT_EQ(departed, QSet<QString>{QStringLiteral("a")});
}
