#include "Features/NetworkInspector/Traffic/ExchangeMarks.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;

namespace {

using Phase = ExchangeTiming::Phase;
using Clock = ExchangeMarks::Clock;

const Clock::time_point started = Clock::time_point() + std::chrono::hours(1);

// A moment `ms` milliseconds after the start; none for a negative count
// below -1000, which the table uses for an unset mark.
std::optional<Clock::time_point> at(int ms)
{
    if (ms < -1000)
        return std::nullopt;
    return started + std::chrono::milliseconds(ms);
}

constexpr int unset = -2000;

} // namespace

TEST(ExchangeMarks, PhasesFollowTheMarksAndSkipTheOnesOutOfOrder)
{
    const struct {
        const char* name;
        int resolved, connected, sent, firstByte;
        bool tunnel;
        QList<ExchangeTiming::Segment> segments;
    } cases[] = {
        {"request with every mark", 10, 30, 35, 80, false,
         {{Phase::resolve, 0, 0.01}, {Phase::connect, 0.01, 0.02}, {Phase::send, 0.03, 0.005},
          {Phase::wait, 0.035, 0.045}, {Phase::receive, 0.08, 0.02}}},
        {"tunnel", 10, 30, unset, unset, true,
         {{Phase::resolve, 0, 0.01}, {Phase::connect, 0.01, 0.02}, {Phase::open, 0.03, 0.07}}},
        {"tunnel refused before connecting", 10, unset, unset, unset, true, {{Phase::resolve, 0, 0.01}}},
        {"nothing reached", unset, unset, unset, unset, true, {}},
        {"no reply byte", 10, 30, 35, unset, false,
         {{Phase::resolve, 0, 0.01}, {Phase::connect, 0.01, 0.02}, {Phase::send, 0.03, 0.005}}},
        {"connected before resolved", 10, 5, 35, unset, false, {{Phase::resolve, 0, 0.01}, {Phase::send, 0.01, 0.025}}},
        {"a mark before the start", -5, 30, unset, unset, false, {{Phase::connect, 0, 0.03}}},
        {"a mark equal to the cursor", 10, 10, unset, unset, false,
         {{Phase::resolve, 0, 0.01}, {Phase::connect, 0.01, 0}}},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        const ExchangeMarks marks{at(tried.resolved), at(tried.connected), at(tried.sent), at(tried.firstByte), 0, 0};
        const ExchangeTiming timing = marks.timing(started, *at(100), tried.tunnel);
        ASSERT_EQ(timing.segments.size(), tried.segments.size());
        for (qsizetype index = 0; index < timing.segments.size(); ++index) {
            EXPECT_EQ(timing.segments[index].phase, tried.segments[index].phase) << index;
            EXPECT_NEAR(timing.segments[index].start, tried.segments[index].start, 1e-9) << index;
            EXPECT_NEAR(timing.segments[index].length, tried.segments[index].length, 1e-9) << index;
        }
        EXPECT_NEAR(timing.total, 0.1, 1e-9);
    }
}

TEST(ExchangeMarks, AMarkKeepsTheFirstTimeItWasReached)
{
    std::optional<Clock::time_point> mark;
    ExchangeMarks::mark(mark, *at(5));
    ExchangeMarks::mark(mark, *at(9));
    EXPECT_EQ(mark, at(5));
    EXPECT_EQ(ExchangeTiming::label(Phase::wait), "Waiting (time to first byte)");
    EXPECT_EQ(ExchangeTiming::phaseLabelled(u"Tunnel open"), Phase::open);
    EXPECT_EQ(ExchangeTiming::phaseLabelled(u"open"), std::nullopt);
}
