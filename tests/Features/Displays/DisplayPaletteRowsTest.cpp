#include "Features/Displays/DisplayPowerRows.h"
#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/Displays/KeyboardLightRows.h"

#include "Platform/Devices/Fake/FakeKeyboardBacklight.h"

#include "Support/Eventually.h"

#include <gtest/gtest.h>

using namespace Features::Displays;

TEST(DisplayPowerRows, PerDisplayRowsOnlyWhileTwoAreLit)
{
    using Screen = DisplayPowerService::Screen;
    QList<uint32_t> switchedOff;
    const DisplayPowerRows::Runs runs{{}, [&](const Screen& screen) { switchedOff.append(screen.id); }};

    EXPECT_TRUE(DisplayPowerRows::rows(false, {}, {{1, "Built-in", true}, {2, "DELL U2720Q", false}}, runs).isEmpty());

    const QList<Shell::Action> one = DisplayPowerRows::rows(true, {}, {{1, "Built-in", true}}, runs);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).id(), "displays.allOn");
    EXPECT_EQ(one.at(0).requirement(), "No display is off");
    EXPECT_EQ(one.at(0).subtitle(), std::nullopt);

    const QList<Shell::Action> two =
        DisplayPowerRows::rows(true, {"LG", "HP"}, {{1, "Built-in", true}, {2, "DELL U2720Q", false}}, runs);
    ASSERT_EQ(two.size(), 3);
    EXPECT_EQ(two.at(0).subtitle(), "LG, HP");
    EXPECT_EQ(two.at(0).requirement(), std::nullopt);
    EXPECT_EQ(two.at(2).id(), "displays.off.2");
    EXPECT_EQ(two.at(2).title(), "Turn off display: DELL U2720Q");
    EXPECT_TRUE(two.at(2).isSearchOnly());
    EXPECT_FALSE(two.at(2).remembers());
    two.at(2).run()();
    EXPECT_EQ(switchedOff, QList<uint32_t>{2});
}

TEST(KeyboardLightRows, StepsInSixteenthsSnappingFirstAndClamped)
{
    struct Case {
        std::optional<double> level;
        bool up;
        double sent;
    };
    // 0.40625 is six and a half sixteenths: a half snaps away from zero first.
    const Case cases[] = {
        {0.40, true, 0.4375}, {0.40, false, 0.3125}, {1.0, true, 1.0},       {0.0, false, 0.0},
        {0.5, true, 0.5625},  {0.40625, true, 0.5}, {0.40625, false, 0.375},
    };
    for (const Case& c : cases) {
        Platform::Fake::FakeKeyboardBacklight light;
        light.setPresent(c.level);
        KeyboardBacklightService service(light);
        ASSERT_TRUE(eventually([&] { return service.isAvailable(); }));
        const QList<Shell::Action> rows = KeyboardLightRows::rows(service.isAvailable(), [&service](bool up) {
            KeyboardLightRows::step(service, up);
        });
        rows.at(c.up ? 0 : 1).run()();
        ASSERT_TRUE(eventually([&] { return light.sent().size() == 1; })) << *c.level;
        EXPECT_DOUBLE_EQ(light.sent().first(), c.sent) << *c.level << (c.up ? " up" : " down");
    }

    Platform::Fake::FakeKeyboardBacklight none;
    KeyboardBacklightService absent(none);
    const QList<Shell::Action> rows = KeyboardLightRows::rows(absent.isAvailable(), [&absent](bool up) {
        KeyboardLightRows::step(absent, up);
    });
    EXPECT_EQ(rows.at(0).requirement(), "Not available on this computer");
    EXPECT_EQ(rows.at(1).requirement(), "Not available on this computer");
}
