#include "Features/MenuBarSections/MenuBarSectionsSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::MenuBarSections::MenuBarSectionsSettings;
using Platform::SettingsValue;

TEST(MenuBarSectionsSettings, EachReadsItsDefaultAbsentAndItsClampOrDefaultWhenStored)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const std::optional<double> never;
    const struct {
        const char* name;
        std::optional<SettingsValue> stored;
        bool enabled;
        std::optional<double> autoHideDelay;
    } cases[] = {
        {"absent", std::nullopt, false, 10.0},
        {"on", SettingsValue(true), true, never},
        {"text", SettingsValue(QStringLiteral("text")), false, never},
        {"below", SettingsValue(1), false, 3.0},
        {"above", SettingsValue(1000), false, 600.0},
        {"inside", SettingsValue(45.5), false, 45.5},
        {"zero", SettingsValue(0), false, never},
        {"negative", SettingsValue(-5), false, never},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        for (const QString& key : {MenuBarSectionsSettings::enabled.key, MenuBarSectionsSettings::autoHideDelay.key}) {
            if (tried.stored)
                store.setObject(key, *tried.stored);
            else
                store.removeObject(key);
        }
        EXPECT_EQ(rules.read(MenuBarSectionsSettings::enabled), tried.enabled);
        EXPECT_EQ(rules.read(MenuBarSectionsSettings::autoHideDelay), tried.autoHideDelay);
    }
    rules.write(MenuBarSectionsSettings::autoHideDelay, never);
    EXPECT_EQ(rules.read(MenuBarSectionsSettings::autoHideDelay), never);
    rules.write(MenuBarSectionsSettings::autoHideDelay, std::optional<double>(20));
    EXPECT_EQ(rules.read(MenuBarSectionsSettings::autoHideDelay), 20.0);
}
