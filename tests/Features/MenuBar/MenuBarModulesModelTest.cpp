#include "Features/MenuBar/MenuBarModulesModel.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSettings.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarModulesModel;
using Features::MenuBar::MenuBarService;

TEST(MenuBarModulesModel, ChoosingSavesRestartsAndReconciles)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    Core::SharedTick tick;
    MenuBarService service(tick, {}, {}, [] { return Features::MenuBar::TemperatureUnit::celsius; });
    int reconciles = 0;
    MenuBarModulesModel model(defaults, service, [&] { ++reconciles; });

    model.toggleModule(MenuBarModule::battery, true);
    model.toggleModule(MenuBarModule::cpu, true);
    EXPECT_EQ(defaults.rules().read(Features::MenuBar::MenuBarSettings::modules), (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::battery}));
    EXPECT_EQ(service.modules(), defaults.rules().read(Features::MenuBar::MenuBarSettings::modules));
    EXPECT_TRUE(service.isRunning());
    EXPECT_EQ(reconciles, 2);

    model.moveModule(MenuBarModule::battery, -1); // before memory: the chosen order stays
    EXPECT_EQ(defaults.rules().read(Features::MenuBar::MenuBarSettings::order).mid(0, 3), (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::battery, MenuBarModule::memory}));
    EXPECT_EQ(model.modules(), (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::battery}));
    model.moveModule(MenuBarModule::battery, -1); // before cpu
    EXPECT_EQ(model.modules(), (QList<MenuBarModule>{MenuBarModule::battery, MenuBarModule::cpu}));
    EXPECT_EQ(defaults.rules().read(Features::MenuBar::MenuBarSettings::modules), model.modules());
    EXPECT_EQ(service.modules(), model.modules());

    model.toggleModule(MenuBarModule::cpu, false);
    model.toggleModule(MenuBarModule::battery, false);
    EXPECT_FALSE(service.isRunning());

    Core::MenuBarOptions options;
    options.peripheralID = QStringLiteral("A");
    model.setOptions(options);
    EXPECT_EQ(Features::MenuBar::MenuBarSettings::options(defaults.rules()), options);
    EXPECT_EQ(service.options(), options);
    model.setShowsGraphs(true);
    EXPECT_TRUE(store.boolean(QStringLiteral("menuBar.showsGraphs")));
}

TEST(MenuBarModulesModel, LoadsTheOrderFromTheChosenListAndSavesNothingUntilAChange)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    defaults.rules().write(Features::MenuBar::MenuBarSettings::modules, {MenuBarModule::battery, MenuBarModule::cpu});
    defaults.rules().write(Features::MenuBar::MenuBarSettings::order,
                           {MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::battery});
    const auto storedOrder = store.object(QStringLiteral("menuBar.order"));
    Core::SharedTick tick;
    MenuBarService service(tick, {}, {}, [] { return Features::MenuBar::TemperatureUnit::celsius; });
    MenuBarModulesModel model(defaults, service, {});
    EXPECT_EQ(model.order().mid(0, 3), (QList<MenuBarModule>{MenuBarModule::battery, MenuBarModule::memory, MenuBarModule::cpu}));
    EXPECT_EQ(model.modules(), (QList<MenuBarModule>{MenuBarModule::battery, MenuBarModule::cpu}));
    EXPECT_EQ(store.object(QStringLiteral("menuBar.order")), storedOrder);
    EXPECT_FALSE(service.isRunning());
}

TEST(MenuBarModulesModel, TwoWindowsEditingInTurnLoseNothing)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    Core::SharedTick tick;
    MenuBarService service(tick, {}, {}, [] { return Features::MenuBar::TemperatureUnit::celsius; });
    MenuBarModulesModel settingsWindow(defaults, service, {});
    MenuBarModulesModel welcomeWindow(defaults, service, {});
    settingsWindow.toggleModule(MenuBarModule::cpu, true);
    welcomeWindow.toggleModule(MenuBarModule::battery, true);
    EXPECT_EQ(defaults.rules().read(Features::MenuBar::MenuBarSettings::modules),
              (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::battery}));
    settingsWindow.moveModule(MenuBarModule::battery, -1);
    welcomeWindow.moveModule(MenuBarModule::gpu, -1);
    const QList<MenuBarModule> order = defaults.rules().read(Features::MenuBar::MenuBarSettings::order);
    EXPECT_EQ(order.mid(0, 3), (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::battery, MenuBarModule::memory}));
    EXPECT_LT(order.indexOf(MenuBarModule::gpu), order.indexOf(MenuBarModule::inputSource));
    EXPECT_EQ(welcomeWindow.order(), order);
}

} // namespace
