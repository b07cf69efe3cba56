#include "Features/USB/USBFeature.h"

#include "Features/USB/USBDeviceService.h"
#include "Platform/Devices/Fake/FakeUsbDevices.h"
#include "Shell/Contributions.h"
#include "Support/FeatureTestContext.h"

#include <gtest/gtest.h>

// The demand sets the readouts' consumer of the service the module is given;
// another consumer keeps the list while the readouts let go.
TEST(USBFeature, TheDemandSetsTheReadoutsConsumerOfItsService)
{
    FeatureTestContext features;
    Platform::Fake::FakeUsbDevices usb;
    Features::USB::USBDeviceService service(usb);
    auto& module = features.install<Features::USB::USBFeature>(service);
    EXPECT_EQ(&module.service(), &service);

    const Shell::Contributions::Service* contributed = features.contributions().service(Shell::BackgroundService::usb);
    ASSERT_TRUE(contributed && contributed->control.apply);
    contributed->control.apply(true);
    EXPECT_TRUE(service.isWatching());
    service.setConsumer(QStringLiteral("system"), true);
    contributed->control.apply(false);
    EXPECT_TRUE(service.isWatching());
    service.setConsumer(QStringLiteral("system"), false);
    EXPECT_FALSE(service.isWatching());
}
