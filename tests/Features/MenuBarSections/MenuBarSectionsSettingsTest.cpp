#include "Features/MenuBarSections/MenuBarSectionsSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::MenuBarSections::MenuBarSectionsSettings;
using Platform::PropertyListValue;

TEST(MenuBarSectionsSettings, EachReadsItsDefaultAbsentAndItsClampOrDefaultWhenStored)
{
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules(store);
    const std::optional<double> never;
    const struct {
        const char* name;
        std::optional<PropertyListValue> stored;
        bool enabled;
        std::optional<double> autoHideDelay;
    } cases[] = {
        {"absent", std::nullopt, false, 10.0},
        {"on", PropertyListValue(true), true, never},
        {"text", PropertyListValue(QStringLiteral("text")), false, never},
        {"below", PropertyListValue(1), false, 3.0},
        {"above", PropertyListValue(1000), false, 600.0},
        {"inside", PropertyListValue(45.5), false, 45.5},
        {"zero", PropertyListValue(0), false, never},
        {"negative", PropertyListValue(-5), false, never},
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
