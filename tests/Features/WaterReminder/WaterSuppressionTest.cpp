#include "Features/WaterReminder/WaterSuppression.h"

#include <gtest/gtest.h>

using Features::WaterReminder::WaterSuppression;
using Reason = WaterSuppression::Reason;

TEST(WaterSuppression, NamesTheFirstReasonInTheRulesOrder)
{
    using R = WaterSuppression::Readings;
    const auto with = [](auto change) {
        R readings;
        change(readings);
        return readings;
    };
    const struct {
        R readings;
        bool waitsForBreak;
        std::optional<Reason> reason;
    } cases[] = {
        {R{}, false, std::nullopt},
        {with([](R& r) { r.idleSeconds = 300; }), false, std::nullopt},
        {with([](R& r) { r.idleSeconds = 300.5; }), false, Reason::idle},
        {with([](R& r) { r.focusWork = true; }), false, std::nullopt},
        {with([](R& r) { r.focusWork = true; }), true, Reason::focusWork},
        {with([](R& r) { r.locked = r.presenting = r.camera = true; }), false, Reason::locked},
        {with([](R& r) { r.fullScreen = r.microphone = true; }), false, Reason::fullScreen},
        {with([](R& r) { r.alreadyShowing = r.focusWork = true; }), true, Reason::focusWork},
        {with([](R& r) { r.alreadyShowing = r.focusWork = true; }), false, Reason::alreadyShowing},
        {with([](R& r) { r.displayAsleep = r.keyboardCleaning = true; }), false, Reason::displayAsleep},
        {with([](R& r) { r.keyboardCleaning = r.presenting = true; }), false, Reason::keyboardCleaning},
        {with([](R& r) { r.microphone = true; r.idleSeconds = 900; }), false, Reason::microphone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaterSuppression::reason(c.readings, c.waitsForBreak), c.reason);
}

TEST(WaterSuppression, ReasonsAreMadeOnlyFromTheirExactNames)
{
    EXPECT_EQ(WaterSuppression::fromRawValue(QStringLiteral("fullScreen")), Reason::fullScreen);
    EXPECT_EQ(WaterSuppression::fromRawValue(QStringLiteral("full screen")), std::nullopt);
    EXPECT_EQ(WaterSuppression::fromRawValue(QStringLiteral("FullScreen")), std::nullopt);
    for (Reason reason : {Reason::presenting, Reason::fullScreen, Reason::camera, Reason::microphone, Reason::idle,
                          Reason::locked, Reason::displayAsleep, Reason::keyboardCleaning, Reason::focusWork,
                          Reason::alreadyShowing})
        EXPECT_EQ(WaterSuppression::fromRawValue(WaterSuppression::rawValue(reason)), reason);
    EXPECT_EQ(WaterSuppression::rawValue(Reason::displayAsleep), QStringLiteral("displayAsleep"));
}
