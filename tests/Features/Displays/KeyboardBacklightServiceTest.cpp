#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/Displays/KeyboardLightRows.h"
#include "Platform/Devices/Fake/FakeKeyboardBacklight.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Displays::KeyboardBacklightService;

namespace {

bool reaches(const KeyboardBacklightService& service, float level)
{
    return eventually([&] { return service.level() && qFuzzyCompare(*service.level() + 1, level + 1); });
}

} // namespace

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
        EXPECT_TRUE(reaches(service, c.firstToggle)) << c.start;
        service.toggle();
        EXPECT_TRUE(reaches(service, c.secondToggle)) << c.start;
        EXPECT_TRUE(eventually([&] { return light.sent().size() == 2; }));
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
        EXPECT_TRUE(eventually([&] { return light.sent().size() == 1; })) << c.start;
        EXPECT_FLOAT_EQ(*service.level(), c.level) << c.start;
    }
    Platform::Fake::FakeKeyboardBacklight light;
    light.setPresent(0.2);
    KeyboardBacklightService service(light);
    ASSERT_TRUE(eventually([&] { return service.isAvailable(); }));
    service.set(1.5f);
    service.set(-0.2f);
    ASSERT_TRUE(eventually([&] { return light.sent().size() == 2; }));
    EXPECT_EQ(light.sent()[0], 1.0);
    EXPECT_EQ(light.sent()[1], 0.0);
}

// The light is asked on the service's queue: the desktop's power service
// may take its time to answer, and the panel and palette do not wait for it.
TEST(KeyboardBacklightService, NeverAsksTheLightOnTheGuiThread)
{
    Platform::Fake::FakeKeyboardBacklight light;
    light.setPresent(0.25);
    KeyboardBacklightService service(light);
    EXPECT_FALSE(service.isAvailable()) << "nothing known before the first answer";
    ASSERT_TRUE(eventually([&] { return service.isAvailable(); }));
    EXPECT_FLOAT_EQ(*service.level(), 0.25f);
    service.refresh();
    service.toggle();
    ASSERT_TRUE(reaches(service, 0.0f));
    service.step(2);
    ASSERT_TRUE(reaches(service, 0.125f));
    ASSERT_TRUE(eventually([&] { return light.sent().size() == 2; }));
    EXPECT_EQ(light.askedOnGuiThread, 0);
}

TEST(KeyboardBacklightService, WithoutALightEveryOperationDoesNothing)
{
    Platform::Fake::FakeKeyboardBacklight light;
    KeyboardBacklightService service(light);
    QCoreApplication::processEvents();
    EXPECT_FALSE(service.isAvailable());
    service.toggle();
    service.step(1);
    service.set(0.7f);
    service.refresh();
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    EXPECT_FALSE(service.isAvailable());
    EXPECT_FALSE(service.level());
    EXPECT_TRUE(light.sent().isEmpty());
}

// A power service that does not answer is named where the light's rows
// would have worked, and asked again until it answers.
TEST(KeyboardBacklightService, APowerServiceThatDoesNotAnswerIsNamedInTheRows)
{
    const QString sentence = QStringLiteral("The power service (UPower) did not answer.");
    Platform::Fake::FakeKeyboardBacklight light;
    light.setPresent(0.5);
    light.setUnanswered(sentence);
    KeyboardBacklightService service(light);
    ASSERT_TRUE(eventually([&] { return service.unanswered().has_value(); }));
    EXPECT_EQ(*service.unanswered(), sentence);
    EXPECT_FALSE(service.isAvailable());
    const QList<Shell::Action> rows = KeyboardLightRows::rows(service.isAvailable(), {}, service.unanswered());
    EXPECT_EQ(rows.at(0).requirement(), sentence);
    EXPECT_EQ(rows.at(1).requirement(), sentence);

    light.setUnanswered({});
    ASSERT_TRUE(eventually([&] { return service.isAvailable(); }));
    EXPECT_FALSE(service.unanswered());
    EXPECT_FLOAT_EQ(*service.level(), 0.5f);
}
