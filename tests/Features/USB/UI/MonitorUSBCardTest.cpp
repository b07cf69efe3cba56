#include "Features/USB/UI/MonitorUSBCard.h"
#include "Features/USB/USBDeviceService.h"
#include "Platform/Devices/Fake/FakeUsbDevices.h"
#include "Support/Eventually.h"
#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/PageCard.h"

#include <QFrame>

#include <gtest/gtest.h>

using Features::USB::MonitorUSBCard;
using Features::USB::USBDeviceService;

namespace {

Platform::UsbDeviceEntry usbEntry(quint64 id, const char* product)
{
    return {id, {{QStringLiteral("product"), QString::fromUtf8(product)}, {QStringLiteral("speed"), QStringLiteral("480")}}};
}

int dividers(const QWidget& card)
{
    return int(card.findChildren<QFrame*>(QStringLiteral("usbDivider")).size());
}

} // namespace

TEST(MonitorUSBCard, FollowsTheListWithADividerBetweenRowsAndNoBadgeForNone)
{
    Platform::Fake::FakeUsbDevices usb;
    USBDeviceService service(usb);
    MonitorUSBCard card(service);
    EXPECT_FALSE(card.card()->badge());

    usb.setEntries({usbEntry(1, "Keyboard")});
    service.setConsumer(QStringLiteral("system"), true);
    ASSERT_TRUE(eventually([&] { return service.devices().has_value(); }));
    ASSERT_TRUE(card.card()->badge());
    EXPECT_EQ(card.card()->badge()->text(), QStringLiteral("1"));
    EXPECT_EQ(dividers(card), 0);

    usb.setEntries({usbEntry(1, "Keyboard"), usbEntry(2, "Mouse"), usbEntry(3, "Stick")});
    usb.announceChange();
    ASSERT_TRUE(eventually([&] { return service.devices()->size() == 3; }));
    EXPECT_EQ(card.card()->badge()->text(), QStringLiteral("3"));
    EXPECT_EQ(dividers(card), 2);

    usb.setEntries({});
    usb.announceChange();
    ASSERT_TRUE(eventually([&] { return service.devices()->isEmpty(); }));
    EXPECT_FALSE(card.card()->badge());

    service.setConsumer(QStringLiteral("system"), false);
    EXPECT_FALSE(card.card()->badge());
}
