#include "Features/Compress/Plan/TargetPasses.h"
#include "Features/Compress/Plan/TargetSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Features::Compress;

TEST(TargetSize, LadderFallsByAFifthToTheFloor)
{
    EXPECT_EQ(TargetSize::longSides(4032, 640), QList<int>({4032, 3225, 2580, 2064, 1651, 1321, 1056, 845, 676, 640}));
    EXPECT_EQ(TargetSize::longSides(1000, 640), QList<int>({1000, 800, 640}));
    EXPECT_EQ(TargetSize::longSides(800, 640), QList<int>({800, 640}));
    EXPECT_EQ(TargetSize::longSides(801, 640), QList<int>({801, 640}));
    EXPECT_EQ(TargetSize::longSides(640, 640), QList<int>({640}));
    EXPECT_EQ(TargetSize::longSides(500, 640), QList<int>({500}));
}

TEST(TargetSize, VideoPlanSharesTheBitsAndNeverEnlarges)
{
    const struct {
        qint64 target;
        double duration, width, height;
        bool audio;
        TargetSize::VideoPlan plan;
    } cases[] = {
        {10'000'000, 60, 1920, 1080, true, {1'104'000, 96'000, 960, 540}},
        {25'000'000, 30, 3840, 2160, true, {5'904'000, 96'000, 1920, 1080}},
        {50'000'000, 120, 1920, 1080, false, {3'000'000, std::nullopt, 1280, 720}},
        {100'000'000, 60, 1280, 720, true, {11'904'000, 96'000, 1280, 720}},
        {10'000'000, 60, 1080, 1920, true, {1'104'000, 96'000, 540, 960}},
        {10'000'000, 60, -1920, -1080, true, {1'104'000, 96'000, 960, 540}},
        {100'000'000, 60, 1, 1, false, {12'000'000, std::nullopt, 2, 2}},
        // 1000 × 562 at a limit of 960: 562 × 0.96 = 539.52, halved 269.76, so 540.
        {10'000'000, 60, 1000, 562, true, {1'104'000, 96'000, 960, 540}},
        // Exactly the lowest rate: 250,000 bits a second for 10 s.
        {347'222, 10, 1920, 1080, false, {249'999, std::nullopt, 0, 0}},
        {347'223, 10, 1920, 1080, false, {250'000, std::nullopt, 640, 360}},
    };
    for (const auto& c : cases) {
        const auto planned = TargetSize::videoPlan(c.target, c.duration, c.width, c.height, c.audio);
        if (c.plan.videoBitRate < TargetSize::lowestVideoBitRate) {
            EXPECT_EQ(std::get<TargetSize::Refusal>(planned), TargetSize::Refusal::tooLong) << c.target;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<TargetSize::VideoPlan>(planned)) << c.target;
        EXPECT_EQ(std::get<TargetSize::VideoPlan>(planned), c.plan) << c.target << " " << c.width;
    }
}

TEST(TargetSize, VideoPlanRefusesWhatCannotBePlanned)
{
    EXPECT_EQ(std::get<TargetSize::Refusal>(TargetSize::videoPlan(10'000'000, 600, 1920, 1080, true)),
              TargetSize::Refusal::tooLong);
    for (double duration : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(std::get<TargetSize::Refusal>(TargetSize::videoPlan(10'000'000, duration, 1920, 1080, true)),
                  TargetSize::Refusal::unknownDuration);
    // Arithmetic past 64 bits is held, not undefined.
    EXPECT_TRUE(std::holds_alternative<TargetSize::VideoPlan>(
        TargetSize::videoPlan(std::numeric_limits<qint64>::max(), 1e-300, 1920, 1080, true)));
}

TEST(TargetPasses, CorrectTheRateAndShrinkTheFrameWhenAPassOvershoots)
{
    using V = TargetPasses::Verdict;
    const qint64 target = 10'000'000;
    {
        TargetPasses passes({2'000'000, 96'000, 1920, 1080}, target);
        EXPECT_EQ(passes.afterPass(target), V::fits);
    }
    {
        TargetPasses passes({2'000'000, 96'000, 1920, 1080}, target);
        ASSERT_EQ(passes.afterPass(12'000'000), V::again);
        EXPECT_EQ(passes.plan().videoBitRate, static_cast<qint64>(2'000'000.0 * target / 12'000'000 * 0.92));
        EXPECT_EQ(passes.plan().width, 1440);
        EXPECT_EQ(passes.plan().height, 810);
        // Pass 2 only 2 % smaller than pass 1: pass 3 shrinks again.
        ASSERT_EQ(passes.afterPass(11'760'000), V::again);
        EXPECT_EQ(passes.plan().width, 1080);
        EXPECT_EQ(passes.pass(), 3);
        EXPECT_EQ(passes.afterPass(10'500'000), V::cannotFit);
    }
    {
        TargetPasses passes({2'000'000, 96'000, 1920, 1080}, target);
        ASSERT_EQ(passes.afterPass(10'500'000), V::again);
        EXPECT_EQ(passes.plan().width, 1920);
    }
    {
        TargetPasses passes({2'000'000, 96'000, 640, 360}, target);
        EXPECT_EQ(passes.afterPass(15'000'000), V::cannotFit);
    }
    {
        TargetPasses passes({2'000'000, 96'000, 800, 450}, target);
        ASSERT_EQ(passes.afterPass(12'000'000), V::again);
        EXPECT_EQ(passes.plan().width, 640);
        EXPECT_EQ(passes.plan().height, 360);
    }
    {
        TargetPasses passes({260'000, std::nullopt, 1920, 1080}, target);
        EXPECT_EQ(passes.afterPass(10'500'000), V::cannotFit);
    }
}
