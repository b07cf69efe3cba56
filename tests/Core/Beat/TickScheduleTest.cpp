#include "Core/Beat/TickSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

using Core::TickSchedule;

namespace {

struct Beats {
    std::map<TickSchedule::Id, int> runs;
    std::set<qint64> wakeUps;
};

// Beats the schedule as its timer would from start to end.
Beats beatUntil(TickSchedule& schedule, qint64 start, qint64 end)
{
    Beats beats;
    for (qint64 now = schedule.nextBeatAfter(start); now <= end; now = schedule.nextBeatAfter(now)) {
        for (TickSchedule::Id id : schedule.takeDue(now)) {
            ++beats.runs[id];
            beats.wakeUps.insert(now);
        }
    }
    return beats;
}

struct SharedBeatCase {
    const char* name;
    std::vector<qint64> periods;
    qint64 startMs;
    std::vector<int> runsIn60s;
    int wakeUpsIn60s;
};

// By its name, in the test's name as ctest lists it: not as its raw bytes.
void PrintTo(const SharedBeatCase& c, std::ostream* out)
{
    *out << c.name;
}

class TickScheduleSharing : public testing::TestWithParam<SharedBeatCase> {};

TEST_P(TickScheduleSharing, LongerPeriodsRunOnTheShortestOnesBeatsAtTheirOwnRate)
{
    const SharedBeatCase& c = GetParam();
    TickSchedule schedule;
    std::vector<TickSchedule::Id> ids;
    for (qint64 period : c.periods)
        ids.push_back(schedule.add(period, c.startMs));
    const Beats beats = beatUntil(schedule, c.startMs, c.startMs + 60000);
    for (size_t index = 0; index < ids.size(); ++index)
        EXPECT_EQ(beats.runs.count(ids[index]) ? beats.runs.at(ids[index]) : 0, c.runsIn60s[index])
            << "period " << c.periods[index];
    EXPECT_EQ(int(beats.wakeUps.size()), c.wakeUpsIn60s);
    for (qint64 wakeUp : beats.wakeUps)
        EXPECT_EQ(wakeUp % schedule.beatMs(), 0) << wakeUp;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickScheduleSharing,
    testing::Values(
        // The idle app's refreshes: readouts and network, samples, VPN, sensors, battery, accessories.
        SharedBeatCase{
            "idleRefreshes", {1000, 1000, 2000, 3000, 5000, 10000, 60000}, 0, {60, 60, 30, 20, 12, 6, 1}, 60},
        // Subscribed between beats: still on the beat, never a wake-up of its own.
        SharedBeatCase{"betweenBeats", {1000, 2000}, 300, {60, 30}, 60},
        // A period that is no multiple of the beat keeps its own rate on average.
        SharedBeatCase{"notAMultiple", {1000, 1500}, 0, {60, 40}, 60},
        SharedBeatCase{"alone", {2000}, 250, {30}, 30}),
    [](const testing::TestParamInfo<SharedBeatCase>& info) { return std::string(info.param.name); });

TEST(TickSchedule, BeatIsTheShortestPeriodAskedForAndNoneOnceAllAreGone)
{
    TickSchedule schedule;
    EXPECT_EQ(schedule.beatMs(), 0);
    const auto slow = schedule.add(2000, 0);
    EXPECT_EQ(schedule.beatMs(), 2000);
    const auto quick = schedule.add(500, 0);
    EXPECT_EQ(schedule.beatMs(), 500);
    schedule.remove(quick);
    EXPECT_EQ(schedule.beatMs(), 2000);
    EXPECT_FALSE(schedule.contains(quick));
    schedule.remove(slow);
    EXPECT_TRUE(schedule.isEmpty());
    EXPECT_EQ(schedule.beatMs(), 0);
}

TEST(TickSchedule, AfterAStallEachRunsOnceAndThenAtItsPeriodAgain)
{
    TickSchedule schedule;
    const auto id = schedule.add(1000, 0);
    EXPECT_EQ(schedule.takeDue(1000), QList<TickSchedule::Id>{id});
    // The machine slept for a minute.
    EXPECT_EQ(schedule.takeDue(61000), QList<TickSchedule::Id>{id});
    EXPECT_TRUE(schedule.takeDue(61000).isEmpty());
    EXPECT_EQ(schedule.takeDue(62000), QList<TickSchedule::Id>{id});
}

TEST(TickSchedule, NextBeatIsTheFollowingWholeMultiple)
{
    TickSchedule schedule;
    schedule.add(1000, 0);
    const std::vector<std::pair<qint64, qint64>> nowAndNext{
        {0, 1000}, {1, 1000}, {999, 1000}, {1000, 2000}, {123456, 124000}, {-1, 0}, {-1000, 0}, {-1001, -1000}};
    for (const auto& [now, next] : nowAndNext)
        EXPECT_EQ(schedule.nextBeatAfter(now), next) << now;
}

} // namespace
