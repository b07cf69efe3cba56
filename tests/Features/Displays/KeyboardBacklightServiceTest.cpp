#include "Features/Displays/KeyboardBacklightService.h"
#include "Platform/Devices/Fake/FakeKeyboardBacklight.h"

#include <gtest/gtest.h>

using Features::Displays::KeyboardBacklightService;

TEST(KeyboardBacklightService, TogglesBackToTheLevelItHadAndCountsAlmostNothingAsOff)
{
    const struct {
        double start;
        float firstToggle;
        float secondToggle;
    } cases[] = {{0.8, 0.0f, 0.8f}, {0.0, 0.5f, 0.0f}, {0.004, 0.5f, 0.0f}};
    for (const auto& c : cases) {
        Platform::Fake::FakeKeyboardBacklight light;
        light.setPresent(c.start);
        KeyboardBacklightService service(light);
        service.toggle();
        EXPECT_FLOAT_EQ(*service.level(), c.firstToggle) << c.start;
        service.toggle();
        EXPECT_FLOAT_EQ(*service.level(), c.secondToggle) << c.start;
    }
}

TEST(KeyboardBacklightService, StepsInSixteenthsAndClampsWhatIsSet)
{
    const struct {
        double start;
        int steps;
        float level;
    } cases[] = {{0.5, 1, 0.5625f}, {0.03, -1, 0.0f}, {1.0, 1, 1.0f}};
    for (const auto& c : cases) {
        Platform::Fake::FakeKeyboardBacklight light;
        light.setPresent(c.start);
        KeyboardBacklightService service(light);
        service.step(c.steps);
        EXPECT_FLOAT_EQ(*service.level(), c.level) << c.start;
    }
    Platform::Fake::FakeKeyboardBacklight light;
    light.setPresent(0.2);
    KeyboardBacklightService service(light);
    service.set(1.5f);
    service.set(-0.2f);
    ASSERT_EQ(light.sent().size(), 2);
    EXPECT_EQ(light.sent()[0], 1.0);
    EXPECT_EQ(light.sent()[1], 0.0);
}

TEST(KeyboardBacklightService, WithoutALightEveryOperationDoesNothing)
{
    Platform::Fake::FakeKeyboardBacklight light;
    KeyboardBacklightService service(light);
    EXPECT_FALSE(service.isAvailable());
    service.toggle();
    service.step(1);
    service.set(0.7f);
    service.refresh();
    EXPECT_FALSE(service.level());
    EXPECT_TRUE(light.sent().isEmpty());
}
