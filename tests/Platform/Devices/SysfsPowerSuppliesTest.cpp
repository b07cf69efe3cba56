#include "Platform/Devices/SysfsPowerSupplies.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

namespace {

TEST(SysfsPowerSupplies, ReadsEveryUeventUnderTheRootByName)
{
    FileTree tree;
    tree.write(QStringLiteral("devices/BAT0/uevent"),
               "POWER_SUPPLY_NAME=BAT0\nPOWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_CAPACITY=87\n"
               "junk line\nPOWER_SUPPLY_=x\nPOWER_SUPPLY_STATUS= Discharging \n");
    tree.write(QStringLiteral("devices/AC/uevent"), "POWER_SUPPLY_TYPE=Mains\nPOWER_SUPPLY_ONLINE=1\n");
    tree.write(QStringLiteral("devices/broken/other"), "no uevent here");
    tree.link(QStringLiteral("class/BAT0"), tree.filePath(QStringLiteral("devices/BAT0")));
    tree.link(QStringLiteral("class/AC"), tree.filePath(QStringLiteral("devices/AC")));
    tree.link(QStringLiteral("class/broken"), tree.filePath(QStringLiteral("devices/broken")));

    const QList<Platform::PowerSupply> supplies =
        Platform::Linux::SysfsPowerSupplies(tree.filePath(QStringLiteral("class"))).supplies();

    ASSERT_EQ(supplies.size(), 2);
    EXPECT_EQ(supplies[0].name, QStringLiteral("AC"));
    EXPECT_EQ(supplies[0].integer(QStringLiteral("online")), 1);
    EXPECT_EQ(supplies[1].name, QStringLiteral("BAT0"));
    EXPECT_EQ(supplies[1].attributes.size(), 4);
    EXPECT_EQ(supplies[1].text(QStringLiteral("status")), QStringLiteral("Discharging"));
    EXPECT_EQ(supplies[1].integer(QStringLiteral("capacity")), 87);
    EXPECT_EQ(supplies[1].integer(QStringLiteral("status")), std::nullopt);
}

TEST(SysfsPowerSupplies, AMissingRootListsNothing)
{
    EXPECT_TRUE(Platform::Linux::SysfsPowerSupplies(QStringLiteral("/nonexistent/power_supply")).supplies().isEmpty());
}

} // namespace
