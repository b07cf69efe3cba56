#include "Features/USB/DevicePaletteRows.h"
#include "Features/USB/DevicePaletteSource.h"

#include "Platform/Devices/SysfsUsbDevices.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

using namespace Features::USB;

TEST(DevicePaletteRows, UsbSubtitleNamesAtMostThree)
{
    const std::pair<QStringList, QString> cases[] = {
        {{}, "Nothing plugged in"},
        {{"Keyboard"}, "Keyboard"},
        {{"A", "B"}, "2 plugged in: A, B"},
        {{"A", "B", "C", "D"}, "4 plugged in: A, B, C"},
    };
    for (const auto& [names, subtitle] : cases)
        EXPECT_EQ(DevicePaletteRows::usbSubtitle(names), subtitle) << names.join(',').toStdString();
}

// The kernel's own tree, laid out under another root: devices are read as
// the palette opens, interfaces and hubs left out, and the lid row only
// explains.
TEST(DevicePaletteRows, ReadsTheDevicesFromASysfsTree)
{
    FileTree tree;
    const char* products[] = {"D", "B", "A", "C"};
    for (int i = 0; i < 4; ++i) {
        const QString device = QStringLiteral("1-%1").arg(i + 2);
        tree.write(device + "/product", QByteArray(products[i]) + "\n");
        tree.write(device + "/busnum", "1\n");
        tree.write(device + "/devnum", QByteArray::number(i + 4) + "\n");
        tree.write(device + "/removable", "removable\n");
        tree.write(device + ":1.0/busnum", "1\n");
        tree.write(device + ":1.0/devnum", QByteArray::number(i + 4) + "\n");
    }
    tree.write("usb1/product", "xHCI Host Controller\n");
    tree.write("usb1/bDeviceClass", "09\n");
    tree.write("usb1/busnum", "1\n");
    tree.write("usb1/devnum", "1\n");

    Platform::Linux::SysfsUsbDevices usb(tree.path());
    int opened = 0;
    DevicePaletteSource source(usb, [&opened] { ++opened; });
    const QList<Shell::Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).id(), "devices.usb");
    EXPECT_EQ(rows.at(0).subtitle(), "4 plugged in: A, B, C");
    rows.at(0).run()();
    EXPECT_EQ(opened, 1);

    const Shell::Action& lid = rows.at(1);
    EXPECT_EQ(lid.id(), "power.keepAwakeLidClosed");
    EXPECT_TRUE(lid.isSearchOnly());
    EXPECT_TRUE(lid.requirement()->startsWith("Needs an administrator to change logind's lid switch setting"));
    EXPECT_FALSE(lid.run());
}
