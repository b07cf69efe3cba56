#include "Platform/Network/FakeNetworkManagerService.h"
#include "Platform/Network/Connections/NetworkManagerWifiLink.h"
#include "Platform/Network/Connections/WirelessSignal.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/PrivateBus.h"
#include "Support/QtPrinters.h"
#include "Support/RequireServer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <gtest/gtest.h>

using Platform::WifiReading;

namespace {

const QString nmManagerPath = "/org/freedesktop/NetworkManager";
const QString nmWiredPath = "/org/freedesktop/NetworkManager/Devices/1";
const QString nmWifiPath = "/org/freedesktop/NetworkManager/Devices/2";
const QString nmAccessPointPath = "/org/freedesktop/NetworkManager/AccessPoint/7";

class NetworkManagerWifiLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_SERVER(bus);
        server = QDBusConnection::connectToBus(bus.address(), "tessary-test-nm-wifi");
        ASSERT_TRUE(server.isConnected());
        manager.properties[nmManagerPath]["org.freedesktop.NetworkManager"] = {{"WirelessEnabled", true}};
        manager.methods["GetDevices"] = [](const QDBusMessage& call) {
            return call.createReply(QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(nmWiredPath), QDBusObjectPath(nmWifiPath)}));
        };
        manager.properties[nmWiredPath]["org.freedesktop.NetworkManager.Device"] = {{"DeviceType", 1u}, {"Interface", "eth0"}};
        manager.properties[nmWifiPath]["org.freedesktop.NetworkManager.Device"] = {{"DeviceType", 2u}, {"Interface", "wlan0"}};
        manager.properties[nmWifiPath]["org.freedesktop.NetworkManager.Device.Wireless"] = {
            {"ActiveAccessPoint", QVariant::fromValue(QDBusObjectPath(nmAccessPointPath))}, {"Bitrate", 866700u}};
        manager.properties[nmAccessPointPath]["org.freedesktop.NetworkManager.AccessPoint"] = {
            {"Ssid", QByteArray("Caf\xe9 <b>")}, {"Frequency", 5180u}, {"Strength", uchar(70)}, {"Flags", 1u},
            {"WpaFlags", 0u}, {"RsnFlags", 0x588u}, {"Bandwidth", 80u}};
        ASSERT_TRUE(server.registerVirtualObject("/org/freedesktop", &manager, QDBusConnection::SubPath));
        ASSERT_TRUE(server.registerService("org.freedesktop.NetworkManager"));
    }
    void TearDown() override
    {
        server.unregisterObject("/org/freedesktop");
        QDBusConnection::disconnectFromBus("tessary-test-nm-wifi");
    }

    // The first call only asks; the answer comes with a later one.
    std::optional<WifiReading> readingOnceAnswered(Platform::Linux::NetworkManagerWifiLink& link, bool includeName)
    {
        link.current(includeName);
        std::optional<WifiReading> reading;
        eventually([&] { return (reading = link.current(includeName)).has_value(); });
        return reading;
    }

    PrivateBus bus;
    QDBusConnection server{QString()};
    FakeNetworkManagerService manager;
    FileTree proc;
};

} // namespace

TEST_F(NetworkManagerWifiLinkTest, ReadsTheFirstWifiDevicesAccessPointWithoutWaiting)
{
    proc.write("wireless", "Inter-| sta-|   Quality        |   Discarded packets\n"
                           " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n"
                           "wlan0: 0000   58.  -52.  -95.        0      0      0      0      0        0\n");
    Platform::Linux::NetworkManagerWifiLink link(bus.address(), proc.filePath("wireless"));
    EXPECT_EQ(link.current(true), std::nullopt);

    const auto reading = readingOnceAnswered(link, true);
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->poweredOn);
    EXPECT_EQ(reading->rssi, -52);
    EXPECT_EQ(reading->noise, -95);
    EXPECT_EQ(reading->channel, (WifiReading::Channel{36, 2, 3}));
    EXPECT_DOUBLE_EQ(reading->transmitRateMbps, 866.7);
    EXPECT_EQ(reading->security, 13);
    EXPECT_EQ(reading->name, QByteArray("Caf\xe9 <b>"));
    EXPECT_EQ(link.current(false)->name, std::nullopt);
}

TEST_F(NetworkManagerWifiLinkTest, WithoutTheKernelsTableTheSignalComesFromTheStrength)
{
    manager.properties[nmAccessPointPath]["org.freedesktop.NetworkManager.AccessPoint"]["RsnFlags"] = 0x100u;
    Platform::Linux::NetworkManagerWifiLink link(bus.address(), proc.filePath("missing"));
    const auto reading = readingOnceAnswered(link, false);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->rssi, -65);
    EXPECT_EQ(reading->noise, 0);
    EXPECT_EQ(reading->security, 4);
}

TEST_F(NetworkManagerWifiLinkTest, NotJoinedGivesAReadingWithoutSignal)
{
    manager.properties[nmWifiPath]["org.freedesktop.NetworkManager.Device.Wireless"]["ActiveAccessPoint"] =
        QVariant::fromValue(QDBusObjectPath("/"));
    Platform::Linux::NetworkManagerWifiLink link(bus.address(), proc.filePath("missing"));
    const auto reading = readingOnceAnswered(link, true);
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->poweredOn);
    EXPECT_EQ(reading->rssi, 0);
}

// A reading every second must not cost NetworkManager round trips while
// nothing changes; the kernel's signal table is still read each time.
TEST_F(NetworkManagerWifiLinkTest, AsksAgainOnlyAfterNetworkManagerAnnouncesAChange)
{
    proc.write("wireless", " face | tus | link level noise |\nwlan0: 0000   58.  -52.  -95.\n");
    Platform::Linux::NetworkManagerWifiLink link(bus.address(), proc.filePath("wireless"));
    ASSERT_TRUE(readingOnceAnswered(link, false));
    const qsizetype callsAfterFirstReading = manager.calls.size();

    auto& accessPoint = manager.properties[nmAccessPointPath]["org.freedesktop.NetworkManager.AccessPoint"];
    accessPoint["Frequency"] = 2412u;
    proc.write("wireless", " face | tus | link level noise |\nwlan0: 0000   40.  -70.  -95.\n");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(link.current(false)->channel->number, 36);
    EXPECT_EQ(link.current(false)->rssi, -70);
    EXPECT_EQ(manager.calls.size(), callsAfterFirstReading);

    QDBusMessage changed = QDBusMessage::createSignal(nmAccessPointPath, "org.freedesktop.DBus.Properties",
                                                      "PropertiesChanged");
    changed << QString("org.freedesktop.NetworkManager.AccessPoint") << QVariantMap{{"Frequency", 2412u}}
            << QStringList();
    ASSERT_TRUE(server.send(changed));
    EXPECT_TRUE(eventually([&] { return link.current(false)->channel->number == 1; }));
}

TEST(WirelessSignal, ReadsLevelAndNoiseOfTheNamedInterface)
{
    const QByteArray table = "Inter-| sta-|   Quality        |\n"
                             " face | tus | link level noise |\n"
                             "wlan1: 0000   40.  -70.  -256        0      0      0      0      0        0\n"
                             "wlan0: 0000   58.  -52.  -95.        0      0      0      0      0        0\n";
    const auto wlan0 = Platform::WirelessSignal::parse(table, "wlan0");
    ASSERT_TRUE(wlan0);
    EXPECT_EQ(wlan0->levelDbm, -52);
    EXPECT_EQ(wlan0->noiseDbm, -95);
    EXPECT_EQ(Platform::WirelessSignal::parse(table, "wlan1")->noiseDbm, std::nullopt);
    EXPECT_FALSE(Platform::WirelessSignal::parse(table, "wlan2"));
    EXPECT_FALSE(Platform::WirelessSignal::parse("wlan0: 0000 1. x. y.\n", "wlan0"));
}

// Automation follows the joined network through the change handler: only a
// change of name after the first answer is announced.
TEST_F(NetworkManagerWifiLinkTest, TellsTheChangeHandlerWhenTheJoinedNetworkChanges)
{
    Platform::Linux::NetworkManagerWifiLink link(bus.address(), proc.filePath("missing"));
    int changes = 0;
    link.setChangeHandler([&] { ++changes; });
    ASSERT_TRUE(readingOnceAnswered(link, true));
    EXPECT_EQ(changes, 0);

    const auto announce = [&](const QString& property, const QVariant& value) {
        QDBusMessage changed = QDBusMessage::createSignal(nmAccessPointPath, "org.freedesktop.DBus.Properties",
                                                          "PropertiesChanged");
        changed << QString("org.freedesktop.NetworkManager.AccessPoint") << QVariantMap{{property, value}} << QStringList();
        ASSERT_TRUE(server.send(changed));
    };
    auto& accessPoint = manager.properties[nmAccessPointPath]["org.freedesktop.NetworkManager.AccessPoint"];
    accessPoint["Strength"] = uchar(40);
    announce("Strength", uchar(40));
    eventually([] { return false; }, 300);
    EXPECT_EQ(changes, 0);
    accessPoint["Ssid"] = QByteArray("Office");
    announce("Ssid", QByteArray("Office"));
    EXPECT_TRUE(eventually([&] { return changes == 1; }));
    EXPECT_EQ(link.current(true)->name, QByteArray("Office"));
    link.setChangeHandler(nullptr);
}
