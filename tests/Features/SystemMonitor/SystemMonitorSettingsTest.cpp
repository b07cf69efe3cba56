#include "Features/SystemMonitor/SystemMonitorSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

using Features::SystemMonitor::SystemMonitorSettings;
using Platform::PropertyListValue;

// One stored value under both keys: what the switch and the poll interval
// make of it.
TEST(SystemMonitorSettings, TheSensorsSwitchAndPollIntervalReadTheirFallbackOrClamp)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const struct {
        const char* name;
        std::optional<PropertyListValue> stored;
        bool enabled;
        double pollInterval;
    } cases[] = {
        {"absent", std::nullopt, true, 5},
        {"off", PropertyListValue(false), false, 5},
        {"on", PropertyListValue(true), true, 5},
        {"text", PropertyListValue(QStringLiteral("text")), true, 5},
        {"zero", PropertyListValue(0), true, 5},
        {"negative", PropertyListValue(-3), true, 5},
        {"not a number", PropertyListValue(std::nan("")), true, 5},
        {"below", PropertyListValue(1), true, 2},
        {"above", PropertyListValue(45), true, 30},
        {"inside", PropertyListValue(7.5), true, 7.5},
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
