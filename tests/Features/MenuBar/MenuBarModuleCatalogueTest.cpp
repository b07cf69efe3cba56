#include "Features/MenuBar/MenuBarModuleCatalogue.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"

#include <gtest/gtest.h>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarModuleCatalogue;

TEST(MenuBarModuleCatalogue, OnlyMemoryNetworkAndDiskFollowTheOptions)
{
    Core::MenuBarOptions plain;
    Core::MenuBarOptions styled{Core::MenuBarMemoryStyle::pressure, Core::MenuBarNetworkStyle::up, Core::MenuBarDiskStyle::free,
                                QStringLiteral("x")};
    for (MenuBarModule module : Core::allCases<MenuBarModule>()) {
        const bool styledModule = module == MenuBarModule::memory || module == MenuBarModule::network || module == MenuBarModule::diskUsage;
        EXPECT_EQ(MenuBarModuleCatalogue::sample(module, plain) != MenuBarModuleCatalogue::sample(module, styled), styledModule)
            << Core::nameOf(module).toStdString();
        EXPECT_FALSE(MenuBarModuleCatalogue::title(module).isEmpty());
        EXPECT_GT(MenuBarModuleCatalogue::approximateWidth(module, plain), 0);
    }
    EXPECT_EQ(MenuBarModuleCatalogue::sample(MenuBarModule::network, plain), QStringLiteral("↓999 KB/s  ↑999 KB/s"));
    EXPECT_EQ(MenuBarModuleCatalogue::approximateWidth(MenuBarModule::network, plain), 126);
    EXPECT_EQ(MenuBarModuleCatalogue::sample(MenuBarModule::memory, styled), QStringLiteral("Critical"));
    EXPECT_EQ(MenuBarModuleCatalogue::approximateWidth(MenuBarModule::memory, styled), 44);
    EXPECT_EQ(MenuBarModuleCatalogue::approximateWidth(MenuBarModule::diskUsage, styled), 71);
    EXPECT_EQ(MenuBarModuleCatalogue::title(MenuBarModule::batteryTime), QStringLiteral("Battery time remaining"));
}

} // namespace
