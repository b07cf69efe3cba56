#include "Features/WaterReminder/WaterReminderScheduler.h"

#include "Platform/Desktop/Fake/FakeSleepWatcher.h"
#include "Platform/System/Fake/FakeClockChanges.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Features::WaterReminder;
using Outcome = WaterScheduleState::Outcome;
using Reason = WaterSuppression::Reason;

namespace {

const QTimeZone waterLondon(QByteArray("Europe/London"));

double londonAt(int hour, int minute, int day = 14)
{
    return double(QDateTime(QDate(2026, 1, day), QTime(hour, minute), waterLondon).toSecsSinceEpoch());
}

struct SchedulerRig {
    double now = londonAt(10, 0);
    WaterPlan plan{3600, {540, 1260}, 300};
    Platform::Fake::FakeSleepWatcher wake;
    Platform::Fake::FakeClockChanges clock;
    WaterReminderScheduler scheduler{[this] { return now; }, WaterCalendar(waterLondon), [this] { return plan; }, wake, clock};
    std::optional<Reason> reason;
    int asked = 0;
    int presented = 0;
    std::optional<double> armedWhenPresented;
    QList<Outcome> outcomes;

    SchedulerRig()
    {
        scheduler.setSuppression([this](auto answer) {
            ++asked;
            answer(reason);
        });
        scheduler.setPresent([this] {
            ++presented;
            armedWhenPresented = scheduler.armedFor();
        });
        QObject::connect(&scheduler, &WaterReminderScheduler::checked, [this](Outcome outcome) { outcomes.append(outcome); });
    }
};

} // namespace

TEST(WaterReminderScheduler, ShowsWhenDueWithTheNextTimerAlreadyArmed)
{
    SchedulerRig rig;
    rig.scheduler.start();
    rig.scheduler.start();
    EXPECT_TRUE(rig.clock.isWatching());
    EXPECT_EQ(rig.scheduler.armedFor(), londonAt(11, 0));
    rig.now = londonAt(10, 30);
    rig.scheduler.check();
    EXPECT_EQ(rig.asked, 0) << "readings are taken only when due";
    EXPECT_EQ(rig.outcomes, QList<Outcome>{Outcome::nothing});
    rig.now = londonAt(11, 0);
    rig.scheduler.check();
    EXPECT_EQ(rig.asked, 1);
    EXPECT_EQ(rig.presented, 1);
    EXPECT_EQ(rig.armedWhenPresented, londonAt(12, 0));
    rig.scheduler.stop();
    EXPECT_FALSE(rig.clock.isWatching());
    EXPECT_FALSE(rig.scheduler.state());
    EXPECT_FALSE(rig.scheduler.armedFor());
}

TEST(WaterReminderScheduler, WakeAndClockChangesAimAgain)
{
    SchedulerRig rig;
    rig.scheduler.start();
    // Slept past the due time: armed for now, so the check runs at once.
    rig.now = londonAt(11, 20);
    rig.wake.wake();
    EXPECT_EQ(rig.scheduler.armedFor(), rig.now);
    rig.scheduler.check();
    EXPECT_EQ(rig.presented, 1);
    // The clock set forward past the due time.
    rig.now = londonAt(13, 0);
    rig.clock.change();
    EXPECT_EQ(rig.scheduler.armedFor(), rig.now);
    rig.scheduler.stop();
    rig.now = londonAt(15, 0);
    rig.wake.wake();
    EXPECT_FALSE(rig.scheduler.armedFor());
}

TEST(WaterReminderScheduler, SnoozeWhileHeldBackClearsTheRetry)
{
    SchedulerRig rig;
    rig.scheduler.start();
    rig.reason = Reason::microphone;
    rig.now = londonAt(11, 0);
    rig.scheduler.check();
    EXPECT_EQ(rig.outcomes.last(), Outcome::heldBack);
    EXPECT_EQ(rig.scheduler.nextCheck(), londonAt(11, 5));
    rig.now = londonAt(11, 2);
    rig.scheduler.snooze(15);
    EXPECT_EQ(rig.scheduler.nextCheck(), londonAt(11, 17));
    EXPECT_EQ(rig.scheduler.state()->anchor, londonAt(10, 0));
    EXPECT_FALSE(rig.scheduler.state()->retryAt);
    rig.reason.reset();
    rig.now = londonAt(11, 17);
    rig.scheduler.check();
    EXPECT_EQ(rig.presented, 1);
}

TEST(WaterReminderScheduler, PlanChangesRestartTheCountOnlyWhileRunning)
{
    SchedulerRig rig;
    rig.scheduler.planChanged();
    rig.scheduler.snooze(15);
    EXPECT_FALSE(rig.scheduler.state());
    rig.scheduler.start();
    rig.now = londonAt(10, 40);
    rig.plan.interval = 1800;
    rig.scheduler.planChanged();
    EXPECT_EQ(rig.scheduler.nextCheck(), londonAt(11, 10));
    rig.scheduler.stop();
    rig.now = londonAt(12, 0);
    rig.scheduler.start();
    EXPECT_EQ(rig.scheduler.state()->anchor, londonAt(12, 0));
}

TEST(WaterReminderScheduler, ALateSuppressionAnswerForAnOvertakenCheckIsDropped)
{
    SchedulerRig rig;
    QList<std::function<void(WaterReminderScheduler::Reason)>> answers;
    rig.scheduler.setSuppression([&answers](auto answer) { answers.append(answer); });
    rig.scheduler.start();
    rig.now = londonAt(11, 0);
    rig.scheduler.check();
    rig.scheduler.snooze(15);
    answers.first()(std::nullopt);
    EXPECT_EQ(rig.presented, 0);
    EXPECT_TRUE(rig.outcomes.isEmpty());
    rig.now = londonAt(11, 15);
    rig.scheduler.check();
    answers.last()(std::nullopt);
    EXPECT_EQ(rig.presented, 1);
}

TEST(WaterReminderScheduler, ACheckASecondEarlyCountsAsDueAndAsksForTheReadingsFirst)
{
    SchedulerRig rig;
    rig.scheduler.start();
    rig.reason = Reason::microphone;
    rig.now = londonAt(11, 0) - 1;
    rig.scheduler.check();
    EXPECT_EQ(rig.asked, 1);
    EXPECT_EQ(rig.presented, 0);
    EXPECT_EQ(rig.outcomes, QList<Outcome>{Outcome::heldBack});
}
