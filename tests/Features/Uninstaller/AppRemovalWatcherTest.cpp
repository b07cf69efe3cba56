#include "Features/Uninstaller/AppRemovalWatcher.h"

#include "Features/Uninstaller/AppRemovalTracker.h"

#include <QFile>
#include <QSignalSpy>
#include "RemovalTestHome.h"
#include <QTest>

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

namespace {

// Real folders watched through inotify.
class AppRemovalWatcherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    QString trash() const { return m_home.trash(); }
    QString apps() const { return m_home.apps(); }
    static void put(const QString& path, const QByteArray& id) { ASSERT_TRUE(RemovalTestHome::put(path, id)); }

    std::unique_ptr<AppRemovalWatcher> watcher(std::chrono::milliseconds delay)
    {
        auto tracker = std::make_shared<AppRemovalTracker>(trash(), QList<AppRemovalTracker::Folder>{{apps(), QStringLiteral(".AppImage")}},
            &RemovalTestHome::identify);
        auto made = std::make_unique<AppRemovalWatcher>(tracker, delay);
        made->onRemoved = [this](const RemovedApp& app) { reports.append(app); };
        return made;
    }

    RemovalTestHome m_home;
    QList<RemovedApp> reports;
};

} // namespace

TEST_F(AppRemovalWatcherTest, OneMoveIntoTheTrashIsOneLookAndOneReport)
{
    put(apps() + QStringLiteral("/Editor.AppImage"), "org.example.Editor");
    auto watching = watcher(std::chrono::milliseconds(300));
    QSignalSpy started(watching.get(), &AppRemovalWatcher::started);
    watching->start();
    ASSERT_TRUE(started.wait(5000));
    EXPECT_TRUE(watching->canReadTrash());

    ASSERT_TRUE(m_home.throwAway(QStringLiteral("Editor.AppImage")));
    for (int index = 0; index < 10; ++index)
        put(trash() + QStringLiteral("/junk%1.AppImage").arg(index), {});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !reports.isEmpty(); }, 5000));
    EXPECT_EQ(reports, (QList<RemovedApp>{{QStringLiteral("Editor"), QStringLiteral("org.example.Editor"),
                           trash() + QStringLiteral("/Editor.AppImage")}}));
    QTest::qWait(600);
    EXPECT_EQ(watching->checks(), 1) << "a burst of changes in two folders is one look, after it settles";
}

TEST_F(AppRemovalWatcherTest, AfterAStopNothingIsReported)
{
    put(apps() + QStringLiteral("/Editor.AppImage"), "org.example.Editor");
    auto watching = watcher(std::chrono::milliseconds(50));
    QSignalSpy started(watching.get(), &AppRemovalWatcher::started);
    watching->start();
    ASSERT_TRUE(started.wait(5000));
    ASSERT_TRUE(QFile::remove(apps() + QStringLiteral("/Editor.AppImage")));
    watching->stop();
    QTest::qWait(300);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(watching->checks(), 0);
    EXPECT_FALSE(watching->isWatching());
}
