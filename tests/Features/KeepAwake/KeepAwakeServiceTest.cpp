#include "Core/Settings/Defaults.h"
#include "Features/KeepAwake/KeepAwakeLabels.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::KeepAwake::KeepAwakeLabels;
using Features::KeepAwake::KeepAwakeService;
using Settings = Features::KeepAwake::KeepAwakeSettings::Declared;

namespace {

struct KeepAwakeRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeIdleInhibitor inhibitor;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
    KeepAwakeService service{inhibitor, defaults, [this] { return now; }};
};

} // namespace

TEST(KeepAwakeService, HoldsPeriodsWithinAMinuteToADayAndCountsDownFromTheEnd)
{
    const struct {
        double asked;
        int shown;
        qint64 lastsMs;
    } cases[] = {{10, 60, 60000}, {200000, 86400, 86400000}, {90.7, 90, 90700}};
    for (const auto& period : cases) {
        KeepAwakeRig rig;
        rig.service.activate(period.asked, false);
        EXPECT_EQ(rig.service.secondsRemaining(), period.shown) << period.asked;
        EXPECT_EQ(rig.service.endsAt(), rig.now.addMSecs(period.lastsMs)) << period.asked;
        // A late step still shows the time truly left, rounded up.
        rig.now = rig.now.addMSecs(period.lastsMs - 2500);
        rig.service.countDown();
        EXPECT_EQ(rig.service.secondsRemaining(), 3) << period.asked;
        rig.now = rig.now.addMSecs(2500);
        rig.service.countDown();
        EXPECT_FALSE(rig.service.isActive()) << period.asked;
        EXPECT_FALSE(rig.inhibitor.held) << period.asked;
        EXPECT_FALSE(rig.service.secondsRemaining()) << period.asked;
    }
}

TEST(KeepAwakeService, KeepsTheDisplayOnUnlessAllowedToSleepAndAskedNotTo)
{
    const struct {
        std::optional<bool> allowsDisplaySleep;
        bool keepsDisplayOn;
        bool displayHeldOn;
    } cases[] = {{std::nullopt, false, true}, {true, false, false}, {true, true, true}, {false, false, true}};
    for (const auto& c : cases) {
        KeepAwakeRig rig;
        if (c.allowsDisplaySleep)
            rig.defaults.rules().write(Settings::allowsDisplaySleep, *c.allowsDisplaySleep);
        rig.service.activate(std::nullopt, c.keepsDisplayOn);
        EXPECT_EQ(rig.inhibitor.held, c.displayHeldOn);
        EXPECT_FALSE(rig.service.secondsRemaining());
        EXPECT_FALSE(rig.service.endsAt());
    }
}

TEST(KeepAwakeService, ToggleUsesTheStoredLengthAndAnotherStartReplacesTheHold)
{
    const struct {
        std::optional<double> stored;
        std::optional<int> shown;
    } cases[] = {{std::nullopt, std::nullopt}, {0, std::nullopt}, {30, 60}, {-5, std::nullopt}, {7200, 7200}};
    for (const auto& c : cases) {
        KeepAwakeRig rig;
        if (c.stored)
            rig.defaults.rules().write(Settings::duration, *c.stored);
        rig.service.toggle();
        EXPECT_TRUE(rig.service.isActive());
        EXPECT_EQ(rig.service.secondsRemaining(), c.shown);
        rig.service.toggle();
        EXPECT_FALSE(rig.service.isActive());
        EXPECT_FALSE(rig.inhibitor.held);
    }
    KeepAwakeRig rig;
    rig.service.activate(600, false);
    rig.service.activate(std::nullopt, true);
    EXPECT_EQ(rig.inhibitor.holds, (QList<bool>{true, true}));
    EXPECT_FALSE(rig.service.endsAt());
}

TEST(KeepAwakeService, ARefusalLeavesItOffAndSaysWhyUntilTheNextStart)
{
    KeepAwakeRig rig;
    rig.service.activate(600, false);
    rig.inhibitor.refusal = QStringLiteral("Nothing here can keep this computer awake.");
    QStringList said;
    QObject::connect(&rig.service, &Features::KeepAwake::KeepAwakeService::failed,
                     [&said](const QString& sentence) { said.append(sentence); });
    rig.service.activate(600, false);
    EXPECT_FALSE(rig.service.isActive());
    EXPECT_FALSE(rig.service.secondsRemaining());
    EXPECT_EQ(rig.service.lastError(), QStringLiteral("Nothing here can keep this computer awake."));
    EXPECT_EQ(said, QStringList{rig.service.lastError()}) << "said once, for the views to show";
    rig.service.deactivate();
    EXPECT_FALSE(rig.service.lastError().isEmpty());
    rig.inhibitor.refusal.clear();
    rig.service.activate(std::nullopt, false);
    EXPECT_TRUE(rig.service.isActive());
    EXPECT_TRUE(rig.service.lastError().isEmpty());
}

TEST(KeepAwakeLabels, ShortTextsForATimeLeft)
{
    const std::pair<int, const char*> cases[] = {{0, "0s"},      {45, "45s"},    {59, "59s"},     {60, "1m"},
                                                 {61, "1m 1s"},  {150, "2m 30s"}, {299, "4m 59s"}, {300, "5m"},
                                                 {301, "5m"},    {3599, "59m"},   {3600, "1h"},    {3660, "1h 1m"},
                                                 {5400, "1h 30m"}, {7230, "2h"},  {86400, "24h"}};
    for (const auto& [seconds, label] : cases)
        EXPECT_EQ(KeepAwakeLabels::duration(seconds), QString::fromLatin1(label)) << seconds;
    const QDateTime end(QDate(2026, 3, 1), QTime(13, 5), QTimeZone::utc());
    EXPECT_EQ(KeepAwakeLabels::clock(end, QLocale(QLocale::English, QLocale::UnitedKingdom), QTimeZone("Europe/Berlin")),
              QStringLiteral("14:05"));
}

TEST(KeepAwakeService, SettingTheClockNeitherStretchesNorCutsAPeriod)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeIdleInhibitor inhibitor;
    QDateTime now(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
    qint64 elapsed = 5000;
    KeepAwakeService service{inhibitor, defaults, [&] { return now; }, nullptr, [&] { return elapsed; }};
    service.activate(600, false);
    ASSERT_TRUE(service.isActive());

    // The clock is set back an hour, then two minutes pass.
    now = now.addSecs(-3600 + 120);
    elapsed += 120'000;
    service.countDown();
    EXPECT_EQ(service.secondsRemaining(), 480);
    // The end shown moves with the clock: still eight minutes from now.
    EXPECT_EQ(service.endsAt(), now.addSecs(480));

    // Set forward a day: the period still runs its own length.
    now = now.addDays(1);
    elapsed += 470'000;
    service.countDown();
    EXPECT_EQ(service.secondsRemaining(), 10);
    elapsed += 10'000;
    service.countDown();
    EXPECT_FALSE(service.isActive());
}
