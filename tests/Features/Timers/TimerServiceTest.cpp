#include "Features/Timers/TimerService.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Timers/TimerStateJson.h"
#include "Features/Timers/TimerStore.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

using namespace Features::Timers;

namespace {

constexpr double opening = 1'772'442'000; // 2026-03-02 09:00 UTC

// A service over its own folder, its time moved by hand.
struct TimerServiceRig : StoreFolder {
    TimerServiceRig() : StoreFolder(QStringLiteral("timers.json")) {}

    ManualGatheringClock windows;
    double now = opening;
    std::unique_ptr<TimerService> service;
    QList<std::pair<TimerEvent, bool>> events;
    QList<FocusTransition> transitions;
    int activityChanges = 0;

    TimerService& start(bool hooked = true)
    {
        service = std::make_unique<TimerService>(std::make_unique<TimerStore>(path(), windows), [this] { return now; },
                                                 TimerCalendar(QTimeZone::utc()), [] { return FocusBreaks{5, 15, 4}; });
        if (hooked)
            hook();
        return *service;
    }
    void hook()
    {
        service->setOnEvent([this](const TimerEvent& event, bool whileClosed) { events.append({event, whileClosed}); });
        service->setOnActivityChanged([this] { ++activityChanges; });
        service->setOnWorkTransition([this](FocusTransition transition) { transitions.append(transition); });
    }
    std::optional<TimerState> stored()
    {
        service->store().flush();
        return TimerStateJson::decode(read(file()));
    }
};

} // namespace

TEST(TimerService, EndingsWhileClosedAreReportedOnceAtLoadAndHeldUntilHooked)
{
    TimerState saved;
    saved.timers = {CountdownTimer{QUuid::createUuid(), QStringLiteral("tea"), 60, opening - 30, std::nullopt},
                    CountdownTimer{QUuid::createUuid(), std::nullopt, 60, opening - 20, std::nullopt}};
    TimerServiceRig rig;
    rig.plant(TimerStateJson::encode(saved));
    TimerService& service = rig.start(false);
    service.loadIfNeeded();
    service.loadIfNeeded();
    EXPECT_TRUE(rig.events.isEmpty());
    rig.hook();
    ASSERT_EQ(rig.events.size(), 2);
    EXPECT_EQ(rig.events[0].first.timer->label, QStringLiteral("tea"));
    EXPECT_TRUE(rig.events[0].second && rig.events[1].second);
    EXPECT_TRUE(rig.stored()->timers.isEmpty());
    rig.hook();
    EXPECT_EQ(rig.events.size(), 2);
    EXPECT_EQ(rig.activityChanges, 0);
}

TEST(TimerService, ChangesTellTheHooksOnlyWhenActivityOrWorkChanges)
{
    TimerServiceRig rig;
    TimerService& service = rig.start();
    const CountdownTimer first = service.addTimer(60, QStringLiteral("  tea\t"));
    EXPECT_EQ(first.label, QStringLiteral("tea"));
    EXPECT_EQ(service.addTimer(60, QStringLiteral("   ")).label, std::nullopt);
    EXPECT_EQ(rig.activityChanges, 1);

    service.startFocus(1500);
    service.startFocus(1500);
    service.stopFocus();
    EXPECT_EQ(rig.transitions, (QList<FocusTransition>{FocusTransition::workStarted, FocusTransition::workEnded}));

    // Pausing a countdown whose end passed but that no tick ended keeps 0 s.
    rig.now = opening + 100;
    service.togglePause(first.id);
    EXPECT_EQ(service.state().timers[0].pausedRemaining, 0);
    service.cancel(QUuid::createUuid());
    EXPECT_EQ(service.state().timers.size(), 2);
}

TEST(TimerService, TicksReportLiveEndingsAndSaveOnlyWhenSomethingEnded)
{
    TimerServiceRig rig;
    TimerService& service = rig.start();
    service.addTimer(60, QString());
    rig.stored();
    ASSERT_TRUE(QFile::remove(rig.file()));
    rig.now = opening + 30;
    service.tick();
    EXPECT_EQ(service.now(), opening + 30);
    rig.windows.advance(1);
    EXPECT_FALSE(rig.stored());
    rig.now = opening + 60;
    service.tick();
    ASSERT_EQ(rig.events.size(), 1);
    EXPECT_FALSE(rig.events[0].second);
    EXPECT_EQ(rig.activityChanges, 2);
    EXPECT_EQ(rig.stored(), TimerState{});
}

TEST(TimerService, FocusCycleAcrossDaysAndTheHistoryKeepsItsSession)
{
    TimerServiceRig rig;
    TimerService& service = rig.start();
    service.startFocus(1500);
    rig.now = opening + 1500;
    service.tick();
    EXPECT_EQ(service.sessionsInCycle(), 1);
    rig.now = opening + 86400;
    service.tick();
    EXPECT_EQ(service.sessionsInCycle(), 0);
    service.startFocus(1500);
    EXPECT_FALSE(service.state().focusCycle);
    service.forgetFocusHistory();
    EXPECT_TRUE(service.state().completedFocus.isEmpty());
    EXPECT_TRUE(service.state().focus);
    EXPECT_EQ(service.state().focus->longBreakDuration, 900);
}

TEST(TimerService, TheTickerRunsOnlyWhileStarted)
{
    TimerServiceRig rig;
    TimerService& service = rig.start();
    EXPECT_FALSE(service.isRunning());
    service.start();
    service.start();
    EXPECT_TRUE(service.isRunning());
    service.stop();
    EXPECT_FALSE(service.isRunning());
}

// Other features ask whether a focus stretch runs (the water reminder
// waits) and what runs now (the notch hub's lines).
TEST(TimerService, TellsOtherFeaturesWhetherFocusWorksAndWhatRuns)
{
    TimerServiceRig rig;
    TimerService& service = rig.start();
    EXPECT_FALSE(service.isFocusWorking());
    service.startFocus(1500);
    EXPECT_TRUE(service.isFocusWorking());
    service.toggleFocusPause();
    EXPECT_FALSE(service.isFocusWorking()) << "a paused stretch does not hold others back";
    service.toggleFocusPause();
    service.skipFocusPhase();
    EXPECT_FALSE(service.isFocusWorking()) << "a break is no work";

    service.addTimer(60, QStringLiteral("Tea"));
    QObject context;
    int changed = 0;
    service.watch(&context, [&changed] { ++changed; });
    service.addTimer(120, QStringLiteral("Bread"));
    EXPECT_GE(changed, 1);
    QStringList titles;
    for (const Shell::RunningTimers::Line& line : service.lines(2))
        titles.append(line.title);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Tea"), QStringLiteral("Bread")}));
}
