#include "Features/Uninstaller/UninstallerService.h"

#include "Features/Uninstaller/LeftoverScanner.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Platform/Storage/LinuxTrash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::AppOwner;
using Features::Uninstaller::InstalledApp;
using Features::Uninstaller::LeftoverPlaces;
using Features::Uninstaller::LeftoverScanner;
using Features::Uninstaller::UninstallerService;

namespace {

class UninstallerServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_editor.desktopID = QStringLiteral("org.example.Editor");
        m_editor.name = QStringLiteral("Editor");
        m_editor.path = make(QStringLiteral("Applications/Editor.AppImage"));
        m_editor.owner = AppOwner::appImage;
        m_editor.program = QStringLiteral("editor");
        make(QStringLiteral(".config/editor/rc"));
        make(QStringLiteral(".cache/editor/blob"));
    }

    QString make(const QString& relative) const
    {
        const QString path = m_home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    UninstallerService::Dependencies dependencies(Platform::Trash& trash)
    {
        const LeftoverPlaces places = LeftoverPlaces::forHome(m_home.path(), {});
        return {[this] {
                    ++m_listings;
                    return QList<InstalledApp>{m_editor};
                },
            [places](const InstalledApp& app) {
                QList<AppLeftover> items = LeftoverScanner::scan(app, places);
                for (AppLeftover& item : items)
                    item.bytes = 1;
                return items;
            },
            [this](const InstalledApp&) {
                if (QThread::currentThread() == QCoreApplication::instance()->thread())
                    ++m_processReadsOnTheGuiThread;
                return m_hasProcess.load();
            },
            m_running, m_quit, trash};
    }

    static void moveAll(UninstallerService& service, const QList<AppLeftover>& items)
    {
        bool done = false;
        service.moveToTrash(items, [&done] { done = true; });
        EXPECT_TRUE(service.isMoving());
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
        EXPECT_FALSE(service.isMoving());
    }

    static void waitForLeftovers(const UninstallerService& service)
    {
        EXPECT_TRUE(QTest::qWaitFor([&service] { return !service.leftovers().isEmpty(); }, 5000));
    }

    QTemporaryDir m_home;
    InstalledApp m_editor;
    std::atomic<int> m_listings{0};
    std::atomic<bool> m_hasProcess{false};
    std::atomic<int> m_processReadsOnTheGuiThread{0};
    Platform::Fake::FakeRunningApplications m_running;
    Platform::Fake::FakeAppQuit m_quit;
};

} // namespace

TEST_F(UninstallerServiceTest, MovesTheAppAndItsLeftoversIntoTheTrashAndListsAgain)
{
    Platform::Linux::LinuxTrash trash(m_home.filePath(QStringLiteral(".local/share/Trash")));
    UninstallerService service(dependencies(trash));
    service.loadApps();
    service.loadApps();
    EXPECT_TRUE(QTest::qWaitFor([&service] { return !service.isScanning(); }, 5000));
    EXPECT_EQ(m_listings.load(), 1);
    ASSERT_EQ(service.apps().size(), 1);

    service.select(m_editor, false);
    waitForLeftovers(service);
    ASSERT_EQ(service.leftovers().size(), 3);
    moveAll(service, service.leftovers());
    EXPECT_FALSE(service.lastError().has_value());
    EXPECT_TRUE(service.leftovers().isEmpty());
    for (const char* gone : {"Applications/Editor.AppImage", ".config/editor", ".cache/editor"})
        EXPECT_FALSE(QFileInfo::exists(m_home.filePath(QString::fromLatin1(gone)))) << gone;
    EXPECT_TRUE(QFileInfo::exists(m_home.filePath(QStringLiteral(".local/share/Trash/files/Editor.AppImage"))));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_listings.load() == 2; }, 5000));
}

TEST_F(UninstallerServiceTest, AnOpenAppStaysAndFailuresAreNamed)
{
    Platform::Fake::FakeTrash trash;
    UninstallerService service(dependencies(trash));
    service.select(m_editor, false);
    waitForLeftovers(service);
    EXPECT_FALSE(service.selectedAppIsRunning());

    // A process started from the AppImage keeps it, windows or not.
    m_hasProcess = true;
    trash.refuseMoving(m_home.filePath(QStringLiteral(".cache/editor")));
    moveAll(service, service.leftovers());
    EXPECT_EQ(trash.moved(), QStringList{m_home.filePath(QStringLiteral(".config/editor"))});
    EXPECT_EQ(service.lastError(), QStringLiteral("Editor is open, so it was left alone. Quit it and try again."));
    EXPECT_TRUE(service.selectedAppIsRunning());
    EXPECT_EQ(service.leftovers().size(), 2);

    m_hasProcess = false;
    trash.refuseMoving(m_home.filePath(QStringLiteral("Applications/Editor.AppImage")));
    moveAll(service, service.leftovers());
    EXPECT_EQ(service.lastError(), QStringLiteral("Could not move Editor.AppImage, editor to the Trash."));
    QTest::qWait(100); // a reload would have begun by now
    EXPECT_EQ(m_listings.load(), 0) << "the app stayed, so the list is not read again";

    service.refreshRunningState();
    EXPECT_TRUE(QTest::qWaitFor([&service] { return !service.selectedAppIsRunning(); }, 5000));
    m_hasProcess = true;
    service.refreshRunningState();
    EXPECT_FALSE(service.selectedAppIsRunning()) << "the processes are read off the GUI thread";
    EXPECT_TRUE(QTest::qWaitFor([&service] { return service.selectedAppIsRunning(); }, 5000));
    EXPECT_EQ(m_processReadsOnTheGuiThread.load(), 0);
}

TEST_F(UninstallerServiceTest, ANewerSelectionWinsAndQuittingAsksOnlyItsInstances)
{
    Platform::Fake::FakeTrash trash;
    UninstallerService service(dependencies(trash));
    InstalledApp other = m_editor;
    other.desktopID = QStringLiteral("org.example.Other");
    other.path = make(QStringLiteral("Applications/Other.AppImage"));
    other.program.clear();
    make(QStringLiteral(".config/other/rc"));
    QStringList firstPaths;
    QObject::connect(&service, &UninstallerService::changed, [&] {
        for (const AppLeftover& item : service.leftovers())
            firstPaths.append(item.path);
    });
    service.select(m_editor, false);
    service.select(other, true);
    waitForLeftovers(service);
    // Only its data: the app itself was left out, and the first app's scan never showed.
    EXPECT_EQ(firstPaths, QStringList{m_home.filePath(QStringLiteral(".config/other"))});

    Platform::RunningApplication instance;
    instance.identifier = other.desktopID;
    Platform::RunningApplication stranger;
    stranger.identifier = QStringLiteral("org.example.Stranger");
    m_running.setApplications({stranger, instance});
    EXPECT_TRUE(service.selectedAppIsRunning());
    service.quitSelectedApp();
    EXPECT_EQ(m_quit.asked, QList<Platform::RunningApplication>{instance});
}
