#include "Features/MenuBar/MenuBarModulesChoice.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Features/Bluetooth/BluetoothDevice.h"

#include <gtest/gtest.h>

namespace {

using Core::MenuBarModule;
using Features::Bluetooth::BluetoothDevice;
using Features::MenuBar::MenuBarModulesChoice;
using Accessory = MenuBarModulesChoice::Accessory;

TEST(MenuBarModulesChoice, AStoredAccessoryNotReportingIsStillOffered)
{
    const QList<BluetoothDevice> devices{
        {"A", "Mouse", true, 50, {}, {}, {}},
        {"B", "Speaker", false, {}, {}, {}, {}},
    };
    EXPECT_EQ(MenuBarModulesChoice::accessoryChoices(devices, std::nullopt), (QList<Accessory>{{"A", "Mouse"}}));
    EXPECT_EQ(MenuBarModulesChoice::accessoryChoices(devices, QStringLiteral("A")), (QList<Accessory>{{"A", "Mouse"}}));
    EXPECT_EQ(MenuBarModulesChoice::accessoryChoices(devices, QStringLiteral("B")),
              (QList<Accessory>{{"A", "Mouse"}, {"B", "Speaker, not connected"}}));
    EXPECT_EQ(MenuBarModulesChoice::accessoryChoices(devices, QStringLiteral("Z")),
              (QList<Accessory>{{"A", "Mouse"}, {"Z", "Chosen accessory, not connected"}}));
}

TEST(MenuBarModulesChoice, CostsWidthsAndTheFooter)
{
    Core::MenuBarOptions options;
    EXPECT_EQ(MenuBarModulesChoice::costLine(MenuBarModule::cpu, options),
              QStringLiteral("Keeps running: system monitor. About 38 pixels wide, like 100%"));
    const QList<MenuBarModule> chosen{MenuBarModule::cpu, MenuBarModule::battery};
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth(chosen, options, false), 76);
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth(chosen, options, true), 106);
    EXPECT_TRUE(MenuBarModulesChoice::graphsPossible(chosen));
    EXPECT_FALSE(MenuBarModulesChoice::graphsPossible({MenuBarModule::battery}));
    EXPECT_TRUE(MenuBarModulesChoice::footer(0, 0).startsWith(QStringLiteral("Nothing selected, so Tessary takes one icon's width.")));
    EXPECT_TRUE(MenuBarModulesChoice::footer(1, 38.9).startsWith(QStringLiteral("About 38 pixels of figures for 1 figure, an estimate: the tray icon shows as many as fit")));
    EXPECT_TRUE(MenuBarModulesChoice::footer(2, 76).contains(QStringLiteral("for 2 figures,")));
}

TEST(MenuBarModulesChoice, MovingAndChoosingKeepTheOrder)
{
    const QList<MenuBarModule> order{MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::battery, MenuBarModule::gpu};
    EXPECT_EQ(MenuBarModulesChoice::moved(order, MenuBarModule::memory, -1),
              (QList<MenuBarModule>{MenuBarModule::memory, MenuBarModule::cpu, MenuBarModule::battery, MenuBarModule::gpu}));
    EXPECT_EQ(MenuBarModulesChoice::moved(order, MenuBarModule::cpu, -1), order);
    EXPECT_EQ(MenuBarModulesChoice::moved(order, MenuBarModule::gpu, 1), order);
    // Dragging the first row below the third.
    EXPECT_EQ(MenuBarModulesChoice::movedRows(order, {0}, 3),
              (QList<MenuBarModule>{MenuBarModule::memory, MenuBarModule::battery, MenuBarModule::cpu, MenuBarModule::gpu}));
    EXPECT_EQ(MenuBarModulesChoice::movedRows(order, {3}, 0),
              (QList<MenuBarModule>{MenuBarModule::gpu, MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::battery}));
    EXPECT_EQ(MenuBarModulesChoice::toggled({MenuBarModule::battery}, order, MenuBarModule::cpu, true),
              (QList<MenuBarModule>{MenuBarModule::cpu, MenuBarModule::battery}));
    EXPECT_EQ(MenuBarModulesChoice::toggled({MenuBarModule::cpu, MenuBarModule::battery}, order, MenuBarModule::cpu, false),
              (QList<MenuBarModule>{MenuBarModule::battery}));
}

TEST(MenuBarModulesChoice, TheInitialOrderGivesTheChosenModulesTheirPlacesInTheChosenOrder)
{
    using M = MenuBarModule;
    const QList<M> declared = Core::reconciledOrder({});
    const auto withStart = [&declared](const QList<M>& start) {
        QList<M> order = start;
        for (M module : declared) {
            if (!order.contains(module))
                order.append(module);
        }
        return order;
    };
    const struct {
        QList<M> chosen;
        QList<M> stored;
        QList<M> expected;
    } cases[] = {
        // Nothing stored: the declared order, with the chosen swapped into it.
        {{M::network, M::cpu}, {}, withStart({M::network, M::memory, M::battery, M::cpu})},
        {{M::battery, M::cpu}, {M::cpu, M::memory, M::battery}, withStart({M::battery, M::memory, M::cpu})},
        // Agreeing lists: the stored order, completed.
        {{M::cpu, M::battery}, {M::cpu, M::memory, M::battery}, withStart({M::cpu, M::memory, M::battery})},
        {{}, {M::gpu, M::gpu, M::cpu}, withStart({M::gpu, M::cpu})},
        // A chosen module named twice takes one place.
        {{M::cpu, M::cpu}, {}, declared},
    };
    for (const auto& example : cases)
        EXPECT_EQ(MenuBarModulesChoice::initialOrder(example.chosen, example.stored), example.expected);
}

TEST(MenuBarModulesChoice, TheWidthEstimateAddsEachReadoutAndItsGraph)
{
    Core::MenuBarOptions used;
    used.memory = Core::MenuBarMemoryStyle::used;
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth({MenuBarModule::cpu, MenuBarModule::memory}, used, false), 81);
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth({MenuBarModule::cpu, MenuBarModule::memory}, used, true), 141);
    Core::MenuBarOptions up;
    up.network = Core::MenuBarNetworkStyle::up;
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth({MenuBarModule::network}, {}, false), 126);
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth({MenuBarModule::network}, up, true), 63);
    EXPECT_EQ(MenuBarModulesChoice::estimatedWidth({}, {}, true), 0);
}

} // namespace
