#include "UI/Overlays/HUDTimeline.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Phase = UI::HUDTimeline::Phase;

TEST(HUDTimeline, OneMessageIsHeldThenFadedThenGone)
{
    UI::HUDTimeline timeline;
    EXPECT_EQ(timeline.nextDeadline(), std::nullopt);
    EXPECT_EQ(timeline.show(0ms), 1);
    EXPECT_EQ(timeline.nextDeadline(), 1400ms);
    timeline.advance(1399ms);
    EXPECT_EQ(timeline.phase(), Phase::shown);
    timeline.advance(1400ms);
    EXPECT_EQ(timeline.phase(), Phase::fading);
    EXPECT_EQ(timeline.nextDeadline(), 1650ms);
    timeline.advance(1649ms);
    EXPECT_EQ(timeline.phase(), Phase::fading);
    timeline.advance(1650ms);
    EXPECT_EQ(timeline.phase(), Phase::hidden);
    EXPECT_EQ(timeline.nextDeadline(), std::nullopt);
}

TEST(HUDTimeline, ASecondMessageRestartsTheHold)
{
    UI::HUDTimeline timeline;
    timeline.show(0ms);
    EXPECT_EQ(timeline.show(500ms), 2);
    timeline.advance(1400ms);
    EXPECT_EQ(timeline.phase(), Phase::shown);
    timeline.advance(1900ms);
    EXPECT_EQ(timeline.phase(), Phase::fading);
    timeline.advance(2149ms);
    EXPECT_EQ(timeline.phase(), Phase::fading);
    timeline.advance(2150ms);
    EXPECT_EQ(timeline.phase(), Phase::hidden);
}

TEST(HUDTimeline, AnOlderFadeNeverHidesANewerMessage)
{
    UI::HUDTimeline timeline;
    timeline.show(0ms);
    timeline.advance(1400ms);
    ASSERT_EQ(timeline.phase(), Phase::fading);
    timeline.show(1500ms);
    EXPECT_EQ(timeline.phase(), Phase::shown);
    EXPECT_EQ(timeline.nextDeadline(), 1650ms); // the old fade still ends
    timeline.advance(1650ms);
    EXPECT_EQ(timeline.phase(), Phase::shown);
    timeline.advance(2900ms);
    EXPECT_EQ(timeline.phase(), Phase::fading);
    timeline.advance(3150ms);
    EXPECT_EQ(timeline.phase(), Phase::hidden);
}

TEST(HUDTimeline, ALateCheckCatchesUpInOrder)
{
    UI::HUDTimeline timeline(UI::HUDTimeline::Durations{10ms, 5ms});
    timeline.show(0ms);
    timeline.advance(15ms);
    EXPECT_EQ(timeline.phase(), Phase::hidden);
    timeline.show(20ms);
    timeline.advance(5000ms);
    EXPECT_EQ(timeline.phase(), Phase::hidden);
    EXPECT_EQ(timeline.generation(), 2);
}
