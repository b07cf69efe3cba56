#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/KeepAwake/KeepAwakePaletteSource.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using Features::KeepAwake::KeepAwakePaletteSource;
using Features::KeepAwake::KeepAwakeService;

TEST(KeepAwakePaletteSource, TheRowTogglesForTheClampedStoredLength)
{
    const struct {
        std::optional<double> stored;
        std::optional<int> seconds;
    } cases[] = {{30, 60}, {100000, 86400}, {0, std::nullopt}, {std::nullopt, std::nullopt}, {600, 600}};
    for (const auto& c : cases) {
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        if (c.stored)
            defaults.rules().write(Features::KeepAwake::KeepAwakeSettings::Declared::duration, *c.stored);
        Platform::Fake::FakeIdleInhibitor inhibitor;
        const QDateTime now(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc());
        KeepAwakeService service{inhibitor, defaults, [now] { return now; }};
        KeepAwakePaletteSource source(service);

        QList<Shell::Action> rows = source.rows({});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().id(), QStringLiteral("power.keepAwake"));
        EXPECT_EQ(rows.first().title(), QStringLiteral("Keep this computer awake"));
        EXPECT_EQ(rows.first().symbol(), QStringLiteral("cup.and.saucer"));
        rows.first().run()();
        EXPECT_TRUE(service.isActive());
        EXPECT_EQ(service.secondsRemaining(), c.seconds) << c.stored.value_or(-1);

        rows = source.rows({});
        EXPECT_EQ(rows.first().title(), QStringLiteral("Let this computer sleep again"));
        EXPECT_EQ(rows.first().symbol(), QStringLiteral("cup.and.saucer.fill"));
        rows.first().run()();
        EXPECT_FALSE(service.isActive());
    }
}
