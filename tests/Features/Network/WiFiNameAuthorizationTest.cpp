#include "Core/Beat/SharedTick.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/WiFiNameAuthorization.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"

#include <gtest/gtest.h>

using namespace Features::Network;
using AccessStatus = Platform::WifiNameAccess::Status;

TEST(WiFiNameAuthorization, MapsTheSystemsStatusAndRepublishesTheNameAtOnceWhenItChanges)
{
    Platform::Fake::FakeNetworkBackends network;
    Platform::WifiReading reading;
    reading.poweredOn = true;
    reading.rssi = -50;
    reading.name = QByteArray("Home");
    network.wifi().reading = reading;
    WiFiNameAuthorization* authorization = nullptr;
    Core::SharedTick tick;
    NetworkMonitor monitor(tick, network, {[] { return 0.0; }, [] { return QDateTime(); }},
                           [&] { return authorization->state() == WiFiNameAuthorization::State::allowed; },
                           [] { return NetworkProbe::endpointsFor("127.0.0.1"); });
    int refreshes = 0;
    WiFiNameAuthorization access(network.wifiNameAccess(), [&] {
        ++refreshes;
        monitor.refreshDetails();
    });
    authorization = &access;
    EXPECT_EQ(access.state(), WiFiNameAuthorization::State::notAsked);
    monitor.refreshDetails();
    EXPECT_EQ(monitor.details().wifi->name, std::nullopt);

    network.wifiNameAccess().report(AccessStatus::authorisedAlways);
    EXPECT_EQ(access.state(), WiFiNameAuthorization::State::allowed);
    EXPECT_EQ(monitor.details().wifi->name, QString("Home"));
    network.wifiNameAccess().report(AccessStatus::authorisedAlways);
    EXPECT_EQ(refreshes, 1);

    for (AccessStatus refused : {AccessStatus::restricted, AccessStatus::denied, AccessStatus::authorisedWhenInUse}) {
        network.wifiNameAccess().report(refused);
        EXPECT_EQ(access.state(), WiFiNameAuthorization::State::refused);
    }
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(monitor.details().wifi->name, std::nullopt);
}

TEST(WiFiNameAuthorization, AsksOnlyWhenNeverAskedElseOpensTheSettings)
{
    Platform::Fake::FakeWifiNameAccess access;
    WiFiNameAuthorization authorization(access, {});
    authorization.requestAccess();
    EXPECT_EQ(access.requests, 1);
    access.report(AccessStatus::denied);
    authorization.requestAccess();
    EXPECT_EQ(access.requests, 1);
    EXPECT_EQ(access.settingsOpened, 1);
}
