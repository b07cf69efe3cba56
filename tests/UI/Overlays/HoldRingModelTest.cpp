#include "UI/Overlays/HoldRingModel.h"

#include <gtest/gtest.h>

#include <limits>

using namespace std::chrono_literals;

namespace {
const UI::HoldRingModel::Clock::time_point holdStart = UI::HoldRingModel::Clock::time_point(100s);
} // namespace

TEST(HoldRingModel, FillsAtConstantSpeedAndIsFullWhenTheHoldIsUp)
{
    UI::HoldRingModel model;
    EXPECT_EQ(model.text(), QString());
    EXPECT_EQ(model.progress(holdStart), 0.0);

    model.show(QStringLiteral("Hold ⌘Q to quit Mail"), 0.6, holdStart);
    struct Case {
        std::chrono::milliseconds after;
        double progress;
    };
    for (const Case& c : {Case{0ms, 0.0}, Case{150ms, 0.25}, Case{300ms, 0.5}, Case{600ms, 1.0}, Case{5000ms, 1.0},
                          Case{-50ms, 0.0}})
        EXPECT_NEAR(model.progress(holdStart + c.after), c.progress, 1e-9) << c.after.count();
    EXPECT_FALSE(model.isFull(holdStart + 599ms));
    EXPECT_TRUE(model.isFull(holdStart + 600ms));
}

TEST(HoldRingModel, ASecondShowRestartsFromEmptyWithItsOwnText)
{
    UI::HoldRingModel model;
    model.show(QStringLiteral("Hold ⌘Q to quit Mail"), 0.6, holdStart);
    model.show(QStringLiteral("Hold ⌘W to close a window of Notes"), 1.0, holdStart + 400ms);
    EXPECT_EQ(model.text(), QStringLiteral("Hold ⌘W to close a window of Notes"));
    EXPECT_EQ(model.progress(holdStart + 400ms), 0.0);
    EXPECT_NEAR(model.progress(holdStart + 900ms), 0.5, 1e-9);
}

TEST(HoldRingModel, AHoldTimeThatIsNoPositiveNumberFillsAtOnce)
{
    for (const double seconds : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        UI::HoldRingModel model;
        model.show(QStringLiteral("Hold"), seconds, holdStart);
        EXPECT_EQ(model.progress(holdStart), 1.0) << seconds;
    }
    UI::HoldRingModel endless;
    endless.show(QStringLiteral("Hold"), std::numeric_limits<double>::infinity(), holdStart);
    EXPECT_EQ(endless.progress(holdStart), 1.0);
    UI::HoldRingModel long_;
    long_.show(QStringLiteral("Hold"), 1e300, holdStart);
    EXPECT_LT(long_.progress(holdStart + 1h), 1.0);
}
