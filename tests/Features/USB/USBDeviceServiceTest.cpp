#include "Features/USB/USBDeviceService.h"

#include "Platform/Devices/Fake/FakeUsbDevices.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using Features::USB::USBDeviceService;

class USBDeviceServiceTest : public testing::Test {
protected:
    USBDeviceServiceTest() { usb.setEntries({Platform::UsbDeviceEntry{1, {{"product", "Keyboard"}}}}); }

    Platform::Fake::FakeUsbDevices usb;
    USBDeviceService service{usb};
};

TEST_F(USBDeviceServiceTest, TheFirstConsumerWatchesAndReadsOnce)
{
    service.setConsumer(QStringLiteral("menuBar"), true);
    service.setConsumer(QStringLiteral("menuBar"), true);
    ASSERT_TRUE(eventually([&] { return service.devices().has_value(); }));
    EXPECT_EQ(service.devices()->size(), 1);
    EXPECT_EQ(usb.watchCount(), 1);
    EXPECT_EQ(usb.readCount(), 1);

    usb.setEntries({});
    usb.announceChange();
    EXPECT_TRUE(eventually([&] { return service.devices()->isEmpty(); }));
}

TEST_F(USBDeviceServiceTest, TheListLastsUntilTheLastConsumerLeaves)
{
    service.setConsumer(QStringLiteral("menuBar"), true);
    service.setConsumer(QStringLiteral("system"), true);
    ASSERT_TRUE(eventually([&] { return service.devices().has_value(); }));
    service.setConsumer(QStringLiteral("system"), false);
    EXPECT_TRUE(service.devices().has_value());
    EXPECT_TRUE(usb.isWatching());
    service.setConsumer(QStringLiteral("menuBar"), false);
    EXPECT_FALSE(service.devices().has_value());
    EXPECT_FALSE(usb.isWatching());
}

TEST_F(USBDeviceServiceTest, RemovingAConsumerNeverSetDoesNothing)
{
    QSignalSpy changed(&service, &USBDeviceService::devicesChanged);
    service.setConsumer(QStringLiteral("system"), false);
    EXPECT_EQ(usb.watchCount(), 0);
    EXPECT_EQ(changed.size(), 0);
}

TEST_F(USBDeviceServiceTest, AReadFinishingAfterTheLastConsumerLeftIsDropped)
{
    service.setConsumer(QStringLiteral("menuBar"), true);
    service.setConsumer(QStringLiteral("menuBar"), false);
    EXPECT_TRUE(eventually([&] { return usb.readCount() == 1; }));
    EXPECT_FALSE(eventually([&] { return service.devices().has_value(); }, 50));
}

} // namespace
