#include "Features/USB/USBDeviceClassifier.h"

#include "Platform/Devices/Fake/FakeUsbDevices.h"

#include <gtest/gtest.h>

namespace {

using Features::USB::USBDevice;
using Features::USB::USBDeviceClassifier;
using Platform::UsbDeviceEntry;

UsbDeviceEntry usbEntry(quint64 id, const QHash<QString, QString>& attributes)
{
    return UsbDeviceEntry{id, attributes};
}

TEST(USBDeviceClassifier, LeavesOutHubsAndFixedDevices)
{
    for (const auto& attributes : {QHash<QString, QString>{{"bDeviceClass", "09"}, {"product", "Hub"}},
                                   QHash<QString, QString>{{"removable", "fixed"}, {"product", "Integrated Camera"}}})
        EXPECT_EQ(USBDeviceClassifier::device(usbEntry(1, attributes)), std::nullopt);
    EXPECT_TRUE(USBDeviceClassifier::device(usbEntry(1, {{"removable", "removable"}, {"bDeviceClass", "00"}})));
    EXPECT_TRUE(USBDeviceClassifier::device(usbEntry(1, {{"removable", "unknown"}})));
}

TEST(USBDeviceClassifier, ReadsNamesIdsSpeedAndPower)
{
    const auto described = USBDeviceClassifier::device(
        usbEntry(7, {{"product", " Keyboard\n"}, {"manufacturer", "  "}, {"idVendor", "05ac"}, {"idProduct", "12a8"},
                     {"speed", "480"}, {"bMaxPower", "500mA"}}));
    ASSERT_TRUE(described);
    EXPECT_EQ(*described, (USBDevice{7, "Keyboard", std::nullopt, 1452, 4776, 480'000'000, 500}));

    struct Case {
        QHash<QString, QString> attributes;
        QString name;
        std::optional<qint64> speed;
    };
    for (const Case& test : {Case{{{"product", "   "}, {"idVendor", "05ac"}, {"idProduct", "12a8"}, {"speed", "1.5"}},
                                  "USB device 05ac:12a8", 1'500'000},
                             Case{{{"idVendor", "1d6b"}, {"speed", "0"}}, "USB device", std::nullopt},
                             Case{{{"idVendor", "zz"}, {"idProduct", "0001"}, {"speed", "fast"}, {"bMaxPower", "0mA"}}, "USB device",
                                  std::nullopt}}) {
        const auto device = USBDeviceClassifier::device(usbEntry(1, test.attributes));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->name, test.name);
        EXPECT_EQ(device->linkSpeed, test.speed);
        EXPECT_EQ(device->powerAllocation, std::nullopt);
    }
}

TEST(USBDevice, SpeedNamesByTheirBounds)
{
    const QList<std::pair<qint64, QString>> cases{
        {0, "Low speed, 1.5 Mb/s"},          {1'999'999, "Low speed, 1.5 Mb/s"},    {12'000'000, "Full speed, 12 Mb/s"},
        {480'000'000, "High speed, 480 Mb/s"}, {5'000'000'000, "SuperSpeed, 5 Gb/s"}, {6'000'000'000, "SuperSpeed+, 10 Gb/s"},
        {20'000'000'000, "SuperSpeed+, 20 Gb/s"}, {40'000'000'000, "40 Gb/s"},
    };
    for (const auto& [bits, name] : cases)
        EXPECT_EQ(USBDevice::speedName(bits), name) << bits;
}

TEST(USBDeviceClassifier, SortsByNameRegardlessOfCaseThenById)
{
    Platform::Fake::FakeUsbDevices usb;
    usb.setEntries({usbEntry(3, {{"product", "disk"}}), usbEntry(2, {{"product", "Disk"}}), usbEntry(9, {{"product", "Camera"}}),
                    usbEntry(1, {{"product", "Hub"}, {"bDeviceClass", "09"}})});
    QList<quint64> ids;
    for (const USBDevice& device : USBDeviceClassifier::read(usb))
        ids.append(device.id);
    EXPECT_EQ(ids, (QList<quint64>{9, 2, 3}));
}

} // namespace
