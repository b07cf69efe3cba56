#include "Features/Network/NetworkDetailsReader.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Features::Network;
using Platform::WifiReading;

namespace {

WifiReading joinedWifiReading()
{
    WifiReading reading;
    reading.poweredOn = true;
    reading.rssi = -55;
    reading.noise = -92;
    reading.channel = WifiReading::Channel{149, 2, 3};
    reading.transmitRateMbps = 573.5;
    reading.security = 4;
    reading.name = QByteArray("Home");
    return reading;
}

} // namespace

TEST(NetworkDetailsReader, GathersRouteAddressServersAndWifi)
{
    Platform::Fake::FakeNetworkBackends network;
    network.routes().route = Platform::DefaultRoute{"eth0", QString("192.168.1.1")};
    network.interfaces().byName["eth0"].ipv4Address = "192.168.1.20";
    network.dnsServers().list = {"192.168.1.1", "9.9.9.9"};
    network.wifi().reading = joinedWifiReading();

    const NetworkDetails details = NetworkDetailsReader::current(network, true);
    EXPECT_EQ(details.interface, QString("eth0"));
    EXPECT_EQ(details.localIP, QString("192.168.1.20"));
    EXPECT_EQ(details.gateway, QString("192.168.1.1"));
    EXPECT_EQ(details.dnsServers, (QStringList{"192.168.1.1", "9.9.9.9"}));
    ASSERT_TRUE(details.wifi);
    EXPECT_EQ(*details.wifi, (WiFiDetails{QString("Home"), -55, -92, 149, QString("5 GHz"), QString("80 MHz"), 573.5, QString("WPA2")}));

    const NetworkDetails nameless = NetworkDetailsReader::current(network, false);
    ASSERT_TRUE(nameless.wifi);
    EXPECT_EQ(nameless.wifi->name, std::nullopt);
    EXPECT_EQ(nameless.wifi->rssi, -55);
}

TEST(NetworkDetailsReader, EachMissingPieceLeavesOnlyItsOwnField)
{
    Platform::Fake::FakeNetworkBackends network;
    network.dnsServers().list = {"9.9.9.9"};
    WifiReading notJoined = joinedWifiReading();
    notJoined.rssi = 0;
    network.wifi().reading = notJoined;
    NetworkDetails offline = NetworkDetailsReader::current(network, true);
    EXPECT_EQ(offline, (NetworkDetails{std::nullopt, std::nullopt, std::nullopt, {"9.9.9.9"}, std::nullopt}));

    network.routes().route = Platform::DefaultRoute{"wlan0", std::nullopt}; // IPv6 only
    WifiReading off = joinedWifiReading();
    off.poweredOn = false;
    network.wifi().reading = off;
    const NetworkDetails ipv6Only = NetworkDetailsReader::current(network, true);
    EXPECT_EQ(ipv6Only.interface, QString("wlan0"));
    EXPECT_EQ(ipv6Only.localIP, std::nullopt);
    EXPECT_EQ(ipv6Only.wifi, std::nullopt);
}

TEST(WiFiDetails, NamesChannelBandWidthAndSecurity)
{
    WifiReading reading = joinedWifiReading();
    reading.channel = WifiReading::Channel{6, 0, 0};
    reading.name = QByteArray("Caf\xe9");
    const auto details = WiFiDetails::from(reading);
    ASSERT_TRUE(details);
    EXPECT_EQ(details->band, QString("Unknown"));
    EXPECT_EQ(details->channelWidth, QString("Unknown"));
    EXPECT_EQ(details->name, QString("Caf\uFFFD"));
    reading.channel.reset();
    EXPECT_EQ(WiFiDetails::from(reading)->band, std::nullopt);

    const QList<std::pair<int, std::optional<QString>>> security{
        {0, "Open"}, {1, "WEP"}, {2, "WPA"}, {3, "WPA"}, {4, "WPA2"}, {5, std::nullopt}, {6, "WEP"}, {7, "Enterprise"},
        {8, std::nullopt}, {9, "Enterprise"}, {10, std::nullopt}, {11, "WPA3"}, {12, "Enterprise"}, {13, "WPA3"},
        {14, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [value, text] : security)
        EXPECT_EQ(WiFiDetails::securityText(value), text) << value;
    EXPECT_EQ(WiFiDetails::bandText(3), "6 GHz");
    EXPECT_EQ(WiFiDetails::widthText(4), "160 MHz");
}

TEST(NetworkDetails, SnapshotsDifferingOnlyInSignalAreUnequal)
{
    NetworkDetails a;
    a.wifi = WiFiDetails::from(joinedWifiReading());
    NetworkDetails b = a;
    EXPECT_EQ(a, b);
    b.wifi->rssi = -60;
    EXPECT_NE(a, b);
    b = a;
    b.wifi->transmitRateMbps = 1;
    EXPECT_NE(a, b);
}
