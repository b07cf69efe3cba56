#include "Features/Displays/DdcWrites.h"
#include "Features/Displays/DisplayLevels.h"

#include <gtest/gtest.h>

using Features::Displays::DdcWrites;
using DisplayRecord = Features::Displays::Display;
using Features::Displays::DisplayLevels;

TEST(DisplayLevels, DdcValuesAreTheMaximumTimesTheClampedLevel)
{
    EXPECT_EQ(DisplayLevels::ddcValue(0.5, 75), 38);
    EXPECT_EQ(DisplayLevels::ddcValue(0.5, std::nullopt), 50);
    EXPECT_EQ(DisplayLevels::ddcValue(1.4, 75), 75);
    EXPECT_EQ(DisplayLevels::ddcValue(-0.2, 75), 0);
    EXPECT_FLOAT_EQ(DisplayLevels::gammaCeiling(0), 0.3f);
    EXPECT_FLOAT_EQ(DisplayLevels::gammaCeiling(0.5), 0.65f);
    EXPECT_FLOAT_EQ(DisplayLevels::gammaCeiling(1), 1.0f);
}

TEST(DisplayLevels, StepsSnapToWholeStepsAndNeverReachBlack)
{
    const struct {
        double level;
        bool up;
        double stepped;
    } cases[] = {{0.5, true, 0.6}, {0.5, false, 0.4}, {0.55, true, 0.6}, {0.55, false, 0.5},
                 {0.1, false, 0.1}, {0.95, true, 1.0}, {1.0, true, 1.0}, {0.0, false, 0.1}};
    for (const auto& c : cases)
        EXPECT_NEAR(DisplayLevels::stepped(c.level, 0.1, c.up), c.stepped, 1e-9) << c.level << (c.up ? " up" : " down");
}

TEST(DisplayLevels, ListsBuiltInFirstThenByNameIgnoringCase)
{
    const auto display = [](uint32_t id, const char* name, bool isBuiltIn) {
        DisplayRecord made;
        made.id = id;
        made.name = QString::fromUtf8(name);
        made.isBuiltIn = isBuiltIn;
        return made;
    };
    QList<DisplayRecord> displays{display(1, "Zed", false), display(2, "alpha", false),
                            display(3, "Built-in display", true)};
    DisplayLevels::sortForShowing(displays);
    EXPECT_EQ(displays[0].id, 3u);
    EXPECT_EQ(displays[1].id, 2u);
    EXPECT_EQ(displays[2].id, 1u);
    EXPECT_EQ(DisplayLevels::name(false, QString()), QStringLiteral("External display"));
}

TEST(DisplayLevels, TheSliderDrivesTheBuiltInPanelElseTheFirstHardwareControlledDisplay)
{
    using Control = DisplayRecord::Control;
    const auto display = [](uint32_t id, Control control, std::optional<double> brightness) {
        DisplayRecord made;
        made.id = id;
        made.control = control;
        made.isBuiltIn = control == Control::builtIn || control == Control::unavailable;
        made.brightness = brightness;
        return made;
    };
    const struct {
        QList<DisplayRecord> displays;
        std::optional<uint32_t> chosen;
    } cases[] = {
        {{}, std::nullopt},
        {{display(1, Control::software, 0.4)}, std::nullopt},
        {{display(1, Control::unavailable, std::nullopt), display(2, Control::software, 1.0)}, std::nullopt},
        {{display(1, Control::ddc, std::nullopt)}, std::nullopt},
        {{display(1, Control::software, 0.5), display(2, Control::ddc, 0.3), display(3, Control::ddc, 0.6)}, 2},
        // Listed after the external one, the built-in panel still wins.
        {{display(2, Control::ddc, 0.3), display(1, Control::builtIn, 0.8)}, 1},
        {{display(1, Control::unavailable, std::nullopt), display(2, Control::ddc, 0.3)}, 2},
    };
    for (const auto& c : cases) {
        const std::optional<DisplayRecord> chosen = DisplayLevels::adjustable(c.displays);
        EXPECT_EQ(chosen ? std::optional<uint32_t>(chosen->id) : std::nullopt, c.chosen) << c.displays.size();
    }
}

TEST(DdcWrites, SendsOneAtATimeAndOnlyTheNewestWaitingValue)
{
    DdcWrites writes;
    EXPECT_TRUE(writes.offer(7, 10, true));
    EXPECT_EQ(writes.take(7), 10);
    // Moves while the first write is out: only the newest waits.
    EXPECT_FALSE(writes.offer(7, 20, true));
    EXPECT_FALSE(writes.offer(7, 30, true));
    EXPECT_EQ(writes.take(7), 30);
    EXPECT_FALSE(writes.take(7));
    writes.finish(7);
    EXPECT_FALSE(writes.isSending(7));
    // Without a channel the value waits and nothing is sent.
    EXPECT_FALSE(writes.offer(8, 5, false));
    EXPECT_TRUE(writes.isPending(8));
    EXPECT_FALSE(writes.isSending(8));
}
