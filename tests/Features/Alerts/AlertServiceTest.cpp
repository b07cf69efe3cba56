#include "Features/Alerts/AlertService.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Alerts/AlertsSettings.h"
#include "Platform/Desktop/Fake/FakeNotifier.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::Alerts::AlertService;
using Platform::DesktopNotification;

namespace {

class AlertServiceTest : public ::testing::Test {
protected:
    QStringList posted() const
    {
        QStringList lines;
        for (const DesktopNotification& notification : notifier.posted)
            lines.append(notification.key + QStringLiteral(" | ") + notification.title + QStringLiteral(" | ")
                         + notification.body);
        return lines;
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeNotifier notifier;
    double now = 0;
    AlertService service{defaults.rules(), notifier, [this] { return now; }};
};

} // namespace

TEST_F(AlertServiceTest, ACrossingPostsOnceAndAnOffThresholdOnlyRecords)
{
    service.report(QStringLiteral("battery.low"), 18);
    service.report(QStringLiteral("battery.low"), 17);
    service.report(QStringLiteral("cpu.high"), 95); // off
    service.report(QStringLiteral("no.such"), 1);
    EXPECT_EQ(posted(), QStringList{"battery.low | Battery is low | Now 18%, under 20%."});
    EXPECT_EQ(service.lastReported().value(QStringLiteral("cpu.high")), 95);
    EXPECT_EQ(service.lastReported().value(QStringLiteral("no.such")), 1);

    // Recording forgets the state, so the same low reading alerts again.
    service.record(QStringLiteral("battery.low"), 15);
    service.report(QStringLiteral("battery.low"), 15);
    EXPECT_EQ(notifier.posted.size(), 2);
    EXPECT_EQ(notifier.questions, 1);
}

TEST_F(AlertServiceTest, AccessoriesAreJudgedOneByOne)
{
    service.report(QStringLiteral("bluetooth.low"), QStringLiteral("AA-BB"), QStringLiteral("Keyboard"), 12);
    service.report(QStringLiteral("bluetooth.low"), QStringLiteral("CC-DD"), QStringLiteral("Mouse"), 12);
    service.report(QStringLiteral("bluetooth.low"), QStringLiteral("AA-BB"), QStringLiteral("Keyboard"), 11);
    EXPECT_EQ(posted(), (QStringList{"bluetooth.low/AA-BB | Keyboard is low on battery | Now 12%, under 20%.",
                                     "bluetooth.low/CC-DD | Mouse is low on battery | Now 12%, under 20%."}));
    EXPECT_FALSE(service.lastReported().contains(QStringLiteral("bluetooth.low")));
}

TEST_F(AlertServiceTest, TestsPostEvenForAnOffThresholdAndNothingWithoutAServer)
{
    service.sendTest(*Core::Threshold::find(service.thresholds(), QStringLiteral("cpu.high")));
    EXPECT_EQ(posted(), QStringList{"cpu.high.test | CPU has been busy | This is a test. Tessary will say this when: "
                                    "Above 90% for 5 minutes."});

    notifier.reachable = false;
    notifier.posted.clear();
    service.sendTest(service.thresholds().first());
    service.report(QStringLiteral("disk.free"), 3);
    EXPECT_TRUE(notifier.posted.isEmpty());
    // The crossing still counted: a server coming back does not post it late.
    notifier.reachable = true;
    service.report(QStringLiteral("disk.free"), 3);
    EXPECT_TRUE(notifier.posted.isEmpty());
}

// A banner the server does not take (refused, or stalled past its bound) is
// handed to the overlay the module lends, with its title.
TEST_F(AlertServiceTest, ABannerTheServerDoesNotTakeIsShownAnotherWay)
{
    QStringList shown;
    service.setNotTaken([&](const QString& title, const QString& body) { shown.append(title + u'|' + body); });
    service.report(QStringLiteral("disk.free"), 5);
    EXPECT_TRUE(shown.isEmpty()) << "taken";
    notifier.refusal = QStringLiteral("The notification service did not answer.");
    service.sendTest(*Core::Threshold::find(service.thresholds(), QStringLiteral("cpu.high")));
    EXPECT_EQ(shown, QStringList{"CPU has been busy|This is a test. Tessary will say this when: Above 90% for 5 minutes."});
}

TEST_F(AlertServiceTest, TheServerIsAskedOnceAndLaterPostsDoNotWaitForItsAnswer)
{
    notifier.holdsAnswer = true;
    service.report(QStringLiteral("battery.low"), 10);
    service.report(QStringLiteral("disk.free"), 5);
    EXPECT_EQ(notifier.questions, 1);
    EXPECT_EQ(notifier.posted.size(), 1); // the second went at once; the first waits
    EXPECT_EQ(service.isAuthorised(), std::nullopt);
    notifier.answerNow();
    EXPECT_EQ(service.isAuthorised(), true);
    EXPECT_EQ(notifier.posted.size(), 2);

    // A server that never answered drops the waiting one.
    Platform::Fake::FakeNotifier silent;
    silent.holdsAnswer = true;
    silent.answer = false;
    AlertService other{defaults.rules(), silent, [this] { return now; }};
    other.report(QStringLiteral("battery.low"), 10);
    silent.answerNow();
    EXPECT_TRUE(silent.posted.isEmpty());
    EXPECT_EQ(other.isAuthorised(), false);
}

TEST_F(AlertServiceTest, EditsAreSavedAndForgetTheState)
{
    service.report(QStringLiteral("disk.free"), 5);
    service.setValue(4, QStringLiteral("disk.free"));
    service.setDuration(600, QStringLiteral("disk.free")); // it has none
    service.setDuration(600, QStringLiteral("cpu.high"));
    service.setEnabled(true, QStringLiteral("cpu.high"));
    service.setEnabled(true, QStringLiteral("no.such"));
    // Edited, so a reading still low alerts again at once.
    service.report(QStringLiteral("disk.free"), 3);
    EXPECT_EQ(notifier.posted.size(), 2);

    const QList<Core::Threshold> stored = defaults.rules().read(Features::Alerts::AlertsSettings::thresholds);
    EXPECT_EQ(Core::Threshold::find(stored, QStringLiteral("disk.free"))->value, 4);
    EXPECT_FALSE(Core::Threshold::find(stored, QStringLiteral("disk.free"))->duration);
    EXPECT_EQ(Core::Threshold::find(stored, QStringLiteral("cpu.high"))->duration, 600);
    EXPECT_TRUE(Core::Threshold::find(stored, QStringLiteral("cpu.high"))->isEnabled);
    service.reloadThresholds();
    EXPECT_EQ(service.thresholds(), stored);
}
