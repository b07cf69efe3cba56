#include "Features/Timers/TimerCoordinator.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStateJson.h"
#include "Features/Timers/TimerStore.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <iostream>

using namespace Features::Timers;

namespace {

constexpr double coordinatorStart = 1'772'442'000;

struct CoordinatorRig : StoreFolder {
    CoordinatorRig() : StoreFolder(QStringLiteral("timers.json")) {}

    ManualGatheringClock windows;
    double now = coordinatorStart;
    Platform::Fake::FakeNotifier notifier;
    QStringList overlays;
    int sounds = 0;
    QStringList ran;
    std::unique_ptr<TimerService> service;
    std::unique_ptr<TimerCoordinator> coordinator;

    // Without a state the file is left as another process wrote it.
    TimerService& start(const std::optional<TimerState>& saved = TimerState{})
    {
        if (saved)
            plant(TimerStateJson::encode(*saved));
        service = std::make_unique<TimerService>(std::make_unique<TimerStore>(path(), windows), [this] { return now; },
                                                 TimerCalendar(QTimeZone::utc()), [] { return FocusBreaks{}; });
        coordinator = std::make_unique<TimerCoordinator>(
            *service, notifier,
            TimerCoordinator::Outlets{
                .showOverlay = [this](const QString& text, const QString& symbol) { overlays.append(symbol + QLatin1Char('|') + text); },
                .playEndingSound = [this] { ++sounds; },
                .reconcile = {},
                .shortcutNames = [] { return std::pair(QStringLiteral("  Focus On \n"), QString()); },
                .runShortcut = [this](const QString& name) { ran.append(name); },
                .shortTime = [](double) { return QStringLiteral("08:59"); },
            });
        return *service;
    }
};

CountdownTimer endedAt(double end, std::optional<QString> label)
{
    return CountdownTimer{QUuid::createUuid(), std::move(label), 600, end, std::nullopt};
}

} // namespace

TEST(TimerCoordinator, ALiveEndingIsShownSoundedAndPostedAsTyped)
{
    CoordinatorRig rig;
    TimerService& service = rig.start();
    rig.coordinator->install();
    rig.coordinator->install();
    service.addTimer(60, QStringLiteral("<b>tea</b>"));
    rig.now += 60;
    service.tick();
    EXPECT_EQ(rig.overlays, QStringList{QStringLiteral("timer|<b>tea</b> is done")});
    EXPECT_EQ(rig.sounds, 1);
    ASSERT_EQ(rig.notifier.posted.size(), 1);
    EXPECT_EQ(rig.notifier.posted[0].title, QStringLiteral("Tessary"));
    // Plain text: the notifier escapes markup on its way to the server.
    EXPECT_EQ(rig.notifier.posted[0].body, QStringLiteral("<b>tea</b> is done"));
}

TEST(TimerCoordinator, EndingsWhileClosedAreGatheredIntoOneSilentReport)
{
    struct Case {
        QList<CountdownTimer> timers;
        QString overlay;
    };
    const Case cases[] = {
        {{endedAt(coordinatorStart - 60, std::nullopt)}, QStringLiteral("10 min timer ended at 08:59, while Tessary was closed")},
        {{endedAt(coordinatorStart - 60, QStringLiteral("a")), endedAt(coordinatorStart - 30, QStringLiteral("b"))},
         QStringLiteral("2 timers ended while Tessary was closed")},
    };
    for (const Case& c : cases) {
        CoordinatorRig rig;
        TimerState saved;
        saved.timers = c.timers;
        TimerService& service = rig.start(saved);
        service.loadIfNeeded();
        rig.coordinator->install();
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.overlays, QStringList{QStringLiteral("clock.badge.exclamationmark|") + c.overlay});
        EXPECT_EQ(rig.sounds, 0);
        ASSERT_EQ(rig.notifier.posted.size(), 1);
        EXPECT_EQ(rig.notifier.posted[0].body, c.overlay);
    }
    EXPECT_EQ(TimerCoordinator::endedTitle(TimerEvent::breakEnded(0)), QStringLiteral("A break"));
}

TEST(TimerCoordinator, WithoutAServerTheOverlayAlone)
{
    CoordinatorRig rig;
    rig.notifier.reachable = false;
    TimerService& service = rig.start();
    rig.coordinator->install();
    service.addTimer(1, QString());
    rig.now += 1;
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    service.tick();
    EXPECT_EQ(rig.overlays.size(), 1);
    EXPECT_TRUE(rig.notifier.posted.isEmpty());
    int refusals = 0;
    for (const Base::LogEntry& entry : Platform::Fake::FakeBackends::installed().fakeLogSink().entries())
        refusals += entry.message == QStringLiteral("No notification server answers; the HUD carried the ending") ? 1 : 0;
    EXPECT_EQ(refusals, 1);
}

TEST(TimerCoordinator, WorkTransitionsRunTheTrimmedNameAndBlankRunsNothing)
{
    CoordinatorRig rig;
    TimerService& service = rig.start();
    rig.coordinator->install();
    service.startFocus(1500);
    service.stopFocus();
    EXPECT_EQ(rig.ran, QStringList{QStringLiteral("Focus On")});
}

// Run by the next test in a process of its own, which it then kills.
TEST(TimerCoordinatorChild, AddsACountdownThenWaitsToBeKilled)
{
    const QByteArray folder = qgetenv("TESSARY_TIMERS_CHILD_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "only run as the child of the kill test";
    ManualGatheringClock windows;
    TimerService service(std::make_unique<TimerStore>(QString::fromLocal8Bit(folder), windows), [] { return coordinatorStart; },
                         TimerCalendar(QTimeZone::utc()), [] { return FocusBreaks{}; });
    service.addTimer(60, QStringLiteral("tea"));
    service.store().flush();
    std::cout << "written" << std::endl;
    for (;;)
        QThread::sleep(1);
}

TEST(TimerCoordinator, ACountdownAddedBeforeAKillEndsOnceAtTheNextStartWithoutSound)
{
    CoordinatorRig rig;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_TIMERS_CHILD_FOLDER"), rig.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TimerCoordinatorChild.*")});
    ASSERT_TRUE(child.waitForStarted());
    while (!child.readAllStandardOutput().contains("written") && child.state() == QProcess::Running)
        child.waitForReadyRead(10'000);
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

    rig.now = coordinatorStart + 600;
    TimerService& service = rig.start(std::nullopt);
    rig.coordinator->install();
    service.loadIfNeeded();
    QCoreApplication::processEvents();
    service.tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.overlays, QStringList{QStringLiteral("clock.badge.exclamationmark|tea ended at 08:59, while Tessary was closed")});
    EXPECT_EQ(rig.sounds, 0);
    EXPECT_EQ(rig.notifier.posted.size(), 1);
}
