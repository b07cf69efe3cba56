#include "App/AppDelegate.h"
#include "App/TerminationSignal.h"
#include "Core/Settings/Defaults.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Updates/SelfUpdater.h"
#include "Support/Eventually.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Settings/SettingsWindowController.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One application's services, all on fakes, and a clock the test moves.
class AppDelegateTest : public ::testing::Test {
protected:
    App::AppDelegate::Environment environment()
    {
        return App::AppDelegate::Environment{defaults, statusItem, probe, mainWindow, settingsWindow, launcher, contributions,
                                        folder.path(), [this] { return now; }, std::chrono::milliseconds(1)};
    }

    // A feature that greets, as the welcome and What's New will.
    void addGreeting()
    {
        contributions.add(Shell::Contributions::Greeting{
            [this] { greetings << QStringLiteral("welcome"); },
            [this](bool fresh) { greetings << (fresh ? QStringLiteral("record build") : QStringLiteral("what's new")); },
        });
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeStatusItem statusItem;
    Platform::Fake::FakePermissionProbe probe;
    Shell::Contributions contributions;
    UI::MainWindowController mainWindow{contributions, {}};
    UI::SettingsWindowController settingsWindow{{}};
    int reconciles = 0;
    Shell::FeatureLauncher launcher{contributions, [this] {
        ++reconciles;
        return Shell::ServiceDemandInputs{};
    }};
    QTemporaryDir folder;
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    QStringList greetings;
};

QString stepName(Shell::LaunchStep step)
{
    switch (step) {
    case Shell::LaunchStep::settlePanelSections: return QStringLiteral("panel sections");
    case Shell::LaunchStep::createStatusItem: return QStringLiteral("status item");
    case Shell::LaunchStep::installTerminationSignal: return QStringLiteral("SIGTERM");
    case Shell::LaunchStep::logAccessibilityTrust: return QStringLiteral("accessibility");
    case Shell::LaunchStep::deleteLegacyWaterLog: return QStringLiteral("water log");
    case Shell::LaunchStep::reconcileServices: return QStringLiteral("reconcile");
    case Shell::LaunchStep::startClipboardRetention: return QStringLiteral("clipboard retention");
    case Shell::LaunchStep::followMainWindowPages: return QStringLiteral("main window hook");
    case Shell::LaunchStep::keepAwakeAtLaunch: return QStringLiteral("keep awake");
    case Shell::LaunchStep::recordFirstLaunchDate: return QStringLiteral("first launch date");
    case Shell::LaunchStep::scheduleHalfSecondStep: return QStringLiteral("half second");
    default: return QStringLiteral("other %1").arg(int(step));
    }
}

} // namespace

TEST_F(AppDelegateTest, LaunchRunsThePresentStepsInTheirOrderOnce)
{
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::keepAwakeAtLaunch, [] {}});
    App::AppDelegate delegate(environment());
    QStringList order;
    delegate.launchSequence().observe([&](Shell::LaunchStep step) { order << stepName(step); });
    delegate.applicationDidFinishLaunching();
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(order, (QStringList{QStringLiteral("panel sections"), QStringLiteral("status item"), QStringLiteral("SIGTERM"), QStringLiteral("accessibility"),
                                  QStringLiteral("water log"), QStringLiteral("reconcile"), QStringLiteral("main window hook"),
                                  QStringLiteral("keep awake"), QStringLiteral("first launch date"), QStringLiteral("half second")}));
    EXPECT_TRUE(statusItem.shown);
    ASSERT_TRUE(delegate.terminationSignal());
    EXPECT_TRUE(delegate.terminationSignal()->isLive());
    EXPECT_EQ(reconciles, 1);
}

TEST_F(AppDelegateTest, TeardownRunsOnceAndWritesTheSettings)
{
    App::AppDelegate delegate(environment());
    delegate.applicationDidFinishLaunching();
    delegate.applicationWillTerminate();
    delegate.applicationWillTerminate();
    EXPECT_TRUE(delegate.hasTornDown());
    EXPECT_EQ(store.flushCount(), 1);
    EXPECT_FALSE(statusItem.shown);
}

TEST_F(AppDelegateTest, LegacyWaterLogIsDeletedAndThePagesFollowTheDemand)
{
    QFile log(folder.filePath(QStringLiteral("water-log.json")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    App::AppDelegate delegate(environment());
    delegate.applicationDidFinishLaunching();
    EXPECT_FALSE(log.exists());
    mainWindow.show(Shell::MainDestination::system);
    EXPECT_EQ(reconciles, 2);
}

TEST_F(AppDelegateTest, ContributedStepsRunInTheirPlaces)
{
    QStringList ran;
    const auto record = [&](const char* name) { return [&ran, name] { ran << QString::fromLatin1(name); }; };
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startClipboardRetention, record("clipboard retention")});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, record("monitors")});
    contributions.add(Shell::Contributions::Flush{[&] { ran << QStringLiteral("flush, settings written %1 times").arg(store.flushCount()); }});
    App::AppDelegate delegate(environment());
    QStringList launchOrder;
    delegate.launchSequence().observe([&](Shell::LaunchStep step) { launchOrder << stepName(step); });
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(launchOrder, (QStringList{QStringLiteral("panel sections"), QStringLiteral("status item"), QStringLiteral("SIGTERM"), QStringLiteral("accessibility"),
                                        QStringLiteral("water log"), QStringLiteral("reconcile"), QStringLiteral("clipboard retention"),
                                        QStringLiteral("main window hook"), QStringLiteral("first launch date"), QStringLiteral("half second")}));
    EXPECT_EQ(ran, QStringList{QStringLiteral("clipboard retention")});

    QList<Shell::TeardownStep> teardownOrder;
    delegate.teardownSequence().observe([&](Shell::TeardownStep step) { teardownOrder << step; });
    delegate.applicationWillTerminate();
    EXPECT_EQ(teardownOrder, (QList<Shell::TeardownStep>{Shell::TeardownStep::stopMonitors, Shell::TeardownStep::flushSettings}));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("clipboard retention"), QStringLiteral("monitors"),
                                QStringLiteral("flush, settings written 0 times")}));
    EXPECT_EQ(store.flushCount(), 1);
}

TEST_F(AppDelegateTest, FirstLaunchRecordsTheDateAndGreetsHalfASecondLater)
{
    addGreeting();
    App::AppDelegate first(environment());
    first.applicationDidFinishLaunching();
    EXPECT_EQ(defaults.firstLaunchDate(), now);
    ASSERT_TRUE(eventually([&] { return greetings.size() == 2; }));
    EXPECT_EQ(greetings, (QStringList{QStringLiteral("welcome"), QStringLiteral("record build")}));

    const QDateTime firstDate = now;
    now = now.addSecs(7200);
    greetings.clear();
    App::AppDelegate later(environment());
    later.applicationDidFinishLaunching();
    ASSERT_TRUE(eventually([&] { return !greetings.isEmpty(); }));
    EXPECT_EQ(greetings, QStringList{QStringLiteral("what's new")});
    EXPECT_EQ(defaults.firstLaunchDate(), firstDate);
}

TEST_F(AppDelegateTest, ReopenShowsTheMainWindowOnlyWhenNoneIsVisible)
{
    App::AppDelegate delegate(environment());
    delegate.applicationDidFinishLaunching();
    delegate.reopen();
    ASSERT_TRUE(mainWindow.window());
    EXPECT_TRUE(mainWindow.window()->isVisible());
    EXPECT_EQ(mainWindow.entered(), Shell::MainDestination::system);

    mainWindow.show(Shell::MainDestination::find);
    delegate.reopen();
    EXPECT_EQ(mainWindow.entered(), Shell::MainDestination::find);
}

TEST_F(AppDelegateTest, StatusMenuOpensTheWindowAndQuits)
{
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::emptyTrash, {}, [](Shell::StatusMenuState& state) { state.trashBusy = false; }});
    App::AppDelegate delegate(environment());
    delegate.applicationDidFinishLaunching();
    statusItem.click(Platform::StatusItem::Click::secondary);
    QMenu* menu = delegate.menuBar()->openMenu();
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* action : menu->actions()) {
        titles << action->text();
        if (action->text() == QStringLiteral("Health Check"))
            action->trigger();
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Empty Trash…")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Settings…\tCtrl+,")));
    EXPECT_EQ(mainWindow.entered(), Shell::MainDestination::health);
}

TEST_F(AppDelegateTest, CheckForUpdatesShowsOnlyWhenTheUpdaterIsReady)
{
    const auto menuTitles = [this](Shell::SelfUpdater& updater) {
        App::AppDelegate::Environment env = environment();
        env.selfUpdater = &updater;
        App::AppDelegate delegate(env);
        delegate.applicationDidFinishLaunching();
        statusItem.click(Platform::StatusItem::Click::secondary);
        QStringList titles;
        for (QAction* action : delegate.menuBar()->openMenu()->actions())
            titles << action->text();
        return titles;
    };
    Shell::SelfUpdater linuxBuild({}, false);
    EXPECT_FALSE(menuTitles(linuxBuild).contains(QStringLiteral("Check for Updates…")));
    EXPECT_TRUE(linuxBuild.hasStarted());
    Shell::SelfUpdater signedBundle({{Shell::SelfUpdater::feedKey, "https://updates.example.org/feed.xml"},
                                     {Shell::SelfUpdater::signingKeyKey, QString::fromLatin1(QByteArray(32, 'k').toBase64())}},
                                    true);
    EXPECT_TRUE(menuTitles(signedBundle).contains(QStringLiteral("Check for Updates…")));
}

TEST_F(AppDelegateTest, WithoutATrayTheLaunchShowsTheMainWindow)
{
    statusItem.available = false;
    App::AppDelegate delegate(environment());
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(mainWindow.window());
    EXPECT_TRUE(mainWindow.window()->isVisible());
    EXPECT_FALSE(statusItem.shown);

    statusItem.available = true;
    delegate.menuBar()->trayMayHaveAppeared();
    EXPECT_TRUE(statusItem.shown);
}

TEST_F(AppDelegateTest, WithATrayTheLaunchShowsOnlyTheIcon)
{
    App::AppDelegate delegate(environment());
    delegate.applicationDidFinishLaunching();
    EXPECT_TRUE(statusItem.shown);
    EXPECT_TRUE(!mainWindow.window() || !mainWindow.window()->isVisible());
}
