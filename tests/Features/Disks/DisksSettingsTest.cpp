#include "Features/Disks/DisksSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <limits>

using Features::Disks::DisksSettings;
using Platform::SettingsValue;

TEST(DisksSettings, EachReadsItsDefaultAbsentAndItsClampOrDefaultWhenStored)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const SettingsValue text(QStringLiteral("text"));
    const struct {
        const char* name;
        std::optional<SettingsValue> stored;
        double pollInterval;
        bool enabled;
    } cases[] = {
        {"absent", std::nullopt, 2, true},
        {"off", SettingsValue(false), 2, false},
        {"on", SettingsValue(true), 2, true},
        {"text", text, 2, true},
        {"zero", SettingsValue(0), 2, true},
        {"negative", SettingsValue(-3.0), 2, true},
        {"below", SettingsValue(0.5), 1, true},
        {"inside", SettingsValue(4.5), 4.5, true},
        {"above", SettingsValue(60), 10, true},
        {"not a number", SettingsValue(std::numeric_limits<double>::quiet_NaN()), 2, true},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        for (const QString& key : {DisksSettings::pollInterval.key, DisksSettings::enabled.key}) {
            if (tried.stored)
                store.setObject(key, *tried.stored);
            else
                store.removeObject(key);
        }
        EXPECT_EQ(rules.read(DisksSettings::pollInterval), tried.pollInterval);
        EXPECT_EQ(rules.read(DisksSettings::enabled), tried.enabled);
    }
    EXPECT_EQ(DisksSettings::pollInterval.key, QStringLiteral("disks.pollInterval"));
    EXPECT_EQ(DisksSettings::enabled.key, QStringLiteral("disks.enabled"));
}
