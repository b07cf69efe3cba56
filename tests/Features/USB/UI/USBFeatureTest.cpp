#include "Features/USB/UI/USBFeature.h"

#include "Features/USB/UI/MonitorUSBCard.h"
#include "Features/USB/USBDeviceService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/FeatureTestContext.h"

#include <gtest/gtest.h>

#include <memory>

// The list is read while the readouts need it or the System page shows the
// card the feature adds to it, and let go when neither does.
TEST(USBFeature, ReadsTheDevicesWhileTheReadoutsOrTheSystemPageNeedThem)
{
    FeatureTestContext features;
    auto& module = features.install<Features::USB::USBFeature>(features.fakes());
    Features::USB::USBDeviceService& service = module.service();

    const Shell::Contributions::Service* contributed = features.contributions().service(Shell::BackgroundService::usb);
    ASSERT_TRUE(contributed && contributed->control.apply);
    const QList<Shell::Contributions::PageCard> cards =
        features.contributions().pageCards(Shell::MainDestination::system);
    ASSERT_EQ(cards.size(), 1);
    ASSERT_TRUE(cards[0].make && cards[0].inView);
    const std::unique_ptr<QWidget> card(cards[0].make());
    EXPECT_TRUE(dynamic_cast<Features::USB::MonitorUSBCard*>(card.get()));

    contributed->control.apply(true);
    EXPECT_TRUE(service.isWatching());
    cards[0].inView(true);
    contributed->control.apply(false);
    EXPECT_TRUE(service.isWatching());
    cards[0].inView(false);
    EXPECT_FALSE(service.isWatching());
}
