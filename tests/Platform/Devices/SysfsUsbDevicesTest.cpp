#include "Platform/Devices/SysfsUsbDevices.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

namespace {

using Platform::Linux::SysfsUsbDevices;

TEST(SysfsUsbDevices, ListsDevicesNotTheirInterfaces)
{
    FileTree tree;
    tree.write(QStringLiteral("1-2/idVendor"), "05ac\n");
    tree.write(QStringLiteral("1-2/product"), "Keyboard\n");
    tree.write(QStringLiteral("1-2/busnum"), "1\n");
    tree.write(QStringLiteral("1-2/devnum"), "4\n");
    tree.write(QStringLiteral("1-2:1.0/busnum"), "1\n");
    tree.write(QStringLiteral("1-2:1.0/devnum"), "4\n");
    tree.write(QStringLiteral("1-3/product"), "No numbers\n");

    const QList<Platform::UsbDeviceEntry> entries = SysfsUsbDevices(tree.path()).entries();

    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].id, (quint64(1) << 32) | 4);
    EXPECT_EQ(entries[0].text(QStringLiteral("product")), QStringLiteral("Keyboard"));
    EXPECT_EQ(entries[0].text(QStringLiteral("idVendor")), QStringLiteral("05ac"));
    EXPECT_EQ(entries[0].text(QStringLiteral("speed")), std::nullopt);
}

TEST(SysfsUsbDevices, OnlyEventsOfWholeUsbDevicesCount)
{
    const auto kernelEvent = [](std::initializer_list<const char*> fields) {
        QByteArray message;
        for (const char* field : fields)
            message.append(field).append('\0');
        return message;
    };
    const QByteArray device = kernelEvent({"add@/devices/pci0000:00/usb1/1-2", "ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_device"});
    const QByteArray interface =
        kernelEvent({"add@/devices/pci0000:00/usb1/1-2/1-2:1.0", "ACTION=add", "SUBSYSTEM=usb", "DEVTYPE=usb_interface"});
    const QByteArray other = kernelEvent({"change@/devices/platform/x", "ACTION=change", "SUBSYSTEM=power_supply"});
    EXPECT_TRUE(SysfsUsbDevices::concernsUsbDevice(device));
    EXPECT_FALSE(SysfsUsbDevices::concernsUsbDevice(interface));
    EXPECT_FALSE(SysfsUsbDevices::concernsUsbDevice(other));
}

TEST(SysfsUsbDevices, WatchingOpensAndClosesTheKernelSocket)
{
    SysfsUsbDevices usb(QStringLiteral("/nonexistent"));
    if (!usb.watch())
        GTEST_SKIP() << "no kernel event socket in this sandbox";
    EXPECT_TRUE(usb.watch());
    usb.unwatch();
    usb.unwatch();
}

} // namespace
