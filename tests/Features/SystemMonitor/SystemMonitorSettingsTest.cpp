#include "Features/SystemMonitor/SystemMonitorSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

using Features::SystemMonitor::SystemMonitorSettings;
using Platform::SettingsValue;

// One stored value under both keys: what the switch and the poll interval
// make of it.
TEST(SystemMonitorSettings, TheSensorsSwitchAndPollIntervalReadTheirFallbackOrClamp)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const struct {
        const char* name;
        std::optional<SettingsValue> stored;
        bool enabled;
        double pollInterval;
    } cases[] = {
        {"absent", std::nullopt, true, 5},
        {"off", SettingsValue(false), false, 5},
        {"on", SettingsValue(true), true, 5},
        {"text", SettingsValue(QStringLiteral("text")), true, 5},
        {"zero", SettingsValue(0), true, 5},
        {"negative", SettingsValue(-3), true, 5},
        {"not a number", SettingsValue(std::nan("")), true, 5},
        {"below", SettingsValue(1), true, 2},
        {"above", SettingsValue(45), true, 30},
        {"inside", SettingsValue(7.5), true, 7.5},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        for (const QString& key : {SystemMonitorSettings::sensorsEnabled.key, SystemMonitorSettings::sensorsPollInterval.key}) {
            if (tried.stored)
                store.setObject(key, *tried.stored);
            else
                store.removeObject(key);
        }
        EXPECT_EQ(rules.read(SystemMonitorSettings::sensorsEnabled), tried.enabled);
        EXPECT_EQ(rules.read(SystemMonitorSettings::sensorsPollInterval), tried.pollInterval);
    }
    EXPECT_EQ(SystemMonitorSettings::sensorsEnabled.key, QStringLiteral("sensors.enabled"));
    EXPECT_EQ(SystemMonitorSettings::sensorsPollInterval.key, QStringLiteral("sensors.pollInterval"));
}
