#include "Features/WaterReminder/WaterReminderCoordinator.h"

#include "Features/WaterReminder/WaterReminderScheduler.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/System/Fake/FakeClockChanges.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::WaterReminder;
using Readings = WaterSuppression::Readings;
using Info = Core::FullScreenJudge::WindowInfo;

namespace {

Readings gatheredNow(const WaterReadingsGathering::Sources& sources, std::chrono::milliseconds within = WaterReadingsGathering::limit)
{
    std::optional<Readings> got;
    WaterReadingsGathering::gather(sources, [&got](const Readings& readings) { got = readings; }, within);
    QElapsedTimer waited;
    waited.start();
    while (!got && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return got.value_or(Readings{});
}

} // namespace

TEST(WaterReadingsGathering, TakesEveryReadingAndCountsTheUnreadableAsNotHolding)
{
    WaterReadingsGathering::Sources sources{
        .presenting = [] { return true; },
        .keyboardCleaning = [] { return false; },
        .camera = [](auto answer) { answer(std::optional<bool>()); },
        .microphone = [](auto answer) { answer(std::optional<bool>(true)); },
        .idleSeconds = [] { return std::optional<double>(-3); },
        .locked = [](auto answer) { answer(true); },
        .displayAsleep = [] { return true; },
        .focusWork = [] { return true; },
        .alreadyShowing = [] { return false; },
        .fullScreen = [] { return true; },
    };
    Readings expected;
    expected.presenting = true;
    expected.microphone = true;
    expected.locked = true;
    expected.displayAsleep = true;
    expected.focusWork = true;
    expected.fullScreen = true;
    EXPECT_EQ(gatheredNow(sources), expected);
    sources.idleSeconds = [] { return std::optional<double>(412.5); };
    sources.microphone = [](auto answer) { answer(std::optional<bool>()); };
    expected.idleSeconds = 412.5;
    expected.microphone = false;
    EXPECT_EQ(gatheredNow(sources), expected);
}

TEST(WaterReadingsGathering, AnswersAtTheLimitAndDropsLateReadings)
{
    std::function<void(bool)> lateLock;
    WaterReadingsGathering::Sources sources{
        .microphone = [](auto) {},
        .locked = [&lateLock](auto answer) { lateLock = answer; },
    };
    QElapsedTimer took;
    took.start();
    int answered = 0;
    std::optional<Readings> got;
    WaterReadingsGathering::gather(sources, [&](const Readings& readings) {
        ++answered;
        got = readings;
    }, std::chrono::milliseconds(30));
    while (!got && took.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_LT(took.elapsed(), 1000);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->locked);
    lateLock(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, 1);
}

TEST(WaterReminderCoordinator, InstallsOnceAndAsksTheRuleWithTheBreakSettingOfTheMoment)
{
    Platform::Fake::FakeSleepWatcher wake;
    Platform::Fake::FakeClockChanges clock;
    const QTimeZone zone(QByteArray("Europe/London"));
    double now = double(QDateTime(QDate(2026, 1, 14), QTime(10, 0), zone).toSecsSinceEpoch());
    WaterReminderScheduler scheduler([&now] { return now; }, WaterCalendar(zone), [] { return WaterPlan{}; }, wake, clock);
    bool waits = false;
    int reconciled = 0;
    int presented = 0;
    std::function<void(int)> snooze;
    WaterReminderCoordinator coordinator(scheduler,
                                         {.focusWork = [] { return true; }},
                                         {.reconcile = [&reconciled] { ++reconciled; },
                                          .waitsForBreak = [&waits] { return waits; },
                                          .present = [&presented] { ++presented; },
                                          .setSnooze = [&snooze](auto hook) { snooze = hook; }});
    coordinator.install();
    scheduler.onEnabledChanged = [] {};
    coordinator.install();
    scheduler.onEnabledChanged();
    EXPECT_EQ(reconciled, 0) << "a second install replaced nothing";

    QList<WaterScheduleState::Outcome> outcomes;
    QObject::connect(&scheduler, &WaterReminderScheduler::checked, [&outcomes](auto outcome) { outcomes.append(outcome); });
    scheduler.start();
    ASSERT_TRUE(snooze);
    snooze(15);
    EXPECT_EQ(scheduler.nextCheck(), now + 900);
    now += 900;
    scheduler.check();
    while (outcomes.isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(presented, 1) << "a focus stretch does not hold it back unless asked";
    waits = true;
    now += 3600;
    scheduler.check();
    while (outcomes.size() < 2)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(outcomes.last(), WaterScheduleState::Outcome::heldBack);
    scheduler.stop();
    snooze(15);
    EXPECT_FALSE(scheduler.state());
}

TEST(WaterReminderCoordinator, JudgesTheScreenUnderThePointerAndNeverItself)
{
    const QList<QRectF> screens{QRectF(0, 0, 1920, 1080), QRectF(1920, 0, 2560, 1440)};
    const QList<Info> onSecond{{42, 0, QRectF(1920, 0, 2560, 1440)}};
    const QList<Info> onFirst{{42, 0, QRectF(0, 0, 1920, 1080)}};
    EXPECT_TRUE(WaterReminderCoordinator::frontAppFillsScreen(42, 7, screens, QPointF(2500, 300), onSecond));
    EXPECT_FALSE(WaterReminderCoordinator::frontAppFillsScreen(42, 7, screens, QPointF(500, 300), onSecond));
    EXPECT_TRUE(WaterReminderCoordinator::frontAppFillsScreen(42, 7, screens, QPointF(500, 300), onFirst));
    // No pointer reading: the primary screen.
    EXPECT_TRUE(WaterReminderCoordinator::frontAppFillsScreen(42, 7, screens, std::nullopt, onFirst));
    EXPECT_FALSE(WaterReminderCoordinator::frontAppFillsScreen(7, 7, screens, QPointF(500, 300), {{7, 0, screens.first()}}));
    EXPECT_FALSE(WaterReminderCoordinator::frontAppFillsScreen(std::nullopt, 7, screens, QPointF(500, 300), onFirst));
    EXPECT_FALSE(WaterReminderCoordinator::frontAppFillsScreen(42, 7, {}, QPointF(500, 300), onFirst));
}
