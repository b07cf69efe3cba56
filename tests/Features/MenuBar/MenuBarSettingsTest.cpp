#include "Features/MenuBar/MenuBarSettings.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

using Features::MenuBar::MenuBarSettings;
using Platform::SettingsValue;

namespace {

class MenuBarSettingsTest : public ::testing::Test {
protected:
    void store(const char* key, const SettingsValue& value) { fake.setObject(QString::fromUtf8(key), value); }
    std::optional<SettingsValue> stored(const char* key) const { return fake.object(QString::fromUtf8(key)); }

    Platform::Fake::FakeUserDefaults fake;
    Core::SettingsRules rules{fake};
};

} // namespace

TEST_F(MenuBarSettingsTest, MenuBarModulesKeepTheirOrderAndTheOrderHoldsEveryModuleOnce)
{
    EXPECT_TRUE(rules.read(MenuBarSettings::modules).isEmpty());
    EXPECT_EQ(rules.read(MenuBarSettings::order), Core::allCases<Core::MenuBarModule>());

    store("menuBar.modules", QStringList{"gpu", "clock", "cpu", "cpu"});
    EXPECT_EQ(rules.read(MenuBarSettings::modules),
              (QList<Core::MenuBarModule>{Core::MenuBarModule::gpu, Core::MenuBarModule::cpu, Core::MenuBarModule::cpu}));
    store("menuBar.modules", SettingsValue::Array{QStringLiteral("cpu"), qint64(1)});
    EXPECT_TRUE(rules.read(MenuBarSettings::modules).isEmpty());

    store("menuBar.order", QStringList{"gpu", "cpu", "gpu", "clock"});
    const QList<Core::MenuBarModule> order = rules.read(MenuBarSettings::order);
    ASSERT_EQ(order.size(), 16);
    EXPECT_EQ(order.mid(0, 3),
              (QList<Core::MenuBarModule>{Core::MenuBarModule::gpu, Core::MenuBarModule::cpu, Core::MenuBarModule::memory}));
    EXPECT_EQ(order.last(), Core::MenuBarModule::power);

    rules.write(MenuBarSettings::modules, QList<Core::MenuBarModule>{Core::MenuBarModule::power, Core::MenuBarModule::diskUsage});
    EXPECT_EQ(stored("menuBar.modules"), SettingsValue(QStringList{"power", "diskUsage"}));
    rules.write(MenuBarSettings::order, QList<Core::MenuBarModule>{});
    EXPECT_EQ(stored("menuBar.order"), SettingsValue(SettingsValue::Array()));
}

TEST_F(MenuBarSettingsTest, MenuBarOptionsFallBackPerStyleAndDropAnEmptyPeripheral)
{
    EXPECT_EQ(MenuBarSettings::options(rules), Core::MenuBarOptions());
    store("menuBar.memoryStyle", QStringLiteral("used"));
    store("menuBar.diskStyle", QStringLiteral("Free"));
    store("menuBar.networkStyle", qint64(1));
    store("menuBar.peripheral", QStringLiteral(""));
    EXPECT_EQ(MenuBarSettings::options(rules), (Core::MenuBarOptions{Core::MenuBarMemoryStyle::used, Core::MenuBarNetworkStyle::both,
                                                         Core::MenuBarDiskStyle::usedPercent, std::nullopt}));

    const Core::MenuBarOptions chosen{Core::MenuBarMemoryStyle::pressure, Core::MenuBarNetworkStyle::up, Core::MenuBarDiskStyle::free,
                                QStringLiteral("mouse-1")};
    MenuBarSettings::setOptions(rules, chosen);
    EXPECT_EQ(MenuBarSettings::options(rules), chosen);
    MenuBarSettings::setOptions(rules, Core::MenuBarOptions());
    EXPECT_FALSE(stored("menuBar.peripheral"));
    EXPECT_EQ(stored("menuBar.diskStyle"), SettingsValue("usedPercent"));
}
