#include "Features/Network/InterfaceCounterReader.h"
#include "Features/Network/InterfaceKind.h"
#include "Features/Network/PrimaryInterface.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Features::Network;
using Platform::NetworkInterfaces;

TEST(InterfaceKind, TheVpnNamePrefixWinsThenTheSystemTypeDecides)
{
    struct Case {
        QString name;
        std::optional<QString> type;
        InterfaceKind expected;
    };
    const QList<Case> cases{
        {"utun3", NetworkInterfaces::ethernetType, InterfaceKind::vpn},
        {"ipsec0", std::nullopt, InterfaceKind::vpn},
        {"ppp0", std::nullopt, InterfaceKind::vpn},
        {"en0", std::nullopt, InterfaceKind::other},
        {"en0", NetworkInterfaces::wifiType, InterfaceKind::wifi},
        {"en0", NetworkInterfaces::ethernetType, InterfaceKind::ethernet},
        {"en0", NetworkInterfaces::pppType, InterfaceKind::vpn},
        {"en0", NetworkInterfaces::ipsecType, InterfaceKind::vpn},
        {"wg0", NetworkInterfaces::tunnelType, InterfaceKind::vpn},
        {"br0", QString("linktype-772"), InterfaceKind::other},
        {"en0", QString("ethernet"), InterfaceKind::other},
        {"UTUN1", std::nullopt, InterfaceKind::other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceKinds::classify(c.name, c.type), c.expected) << c.name.toStdString();
}

TEST(InterfaceKind, AnInterfaceTheSystemDoesNotKnowIsClassifiedByItsNameAlone)
{
    Platform::Fake::FakeNetworkInterfaces interfaces;
    interfaces.byName["eth0"].systemType = NetworkInterfaces::ethernetType;
    EXPECT_EQ(InterfaceKinds::of("eth0", interfaces), InterfaceKind::ethernet);
    EXPECT_EQ(InterfaceKinds::of("ppp7", interfaces), InterfaceKind::vpn);
    EXPECT_EQ(InterfaceKinds::of("eth9", interfaces), InterfaceKind::other);
}

TEST(PrimaryInterface, IsTheDefaultRoutesInterfaceAndItsCountersAreReadByName)
{
    Platform::Fake::FakeNetworkBackends network;
    EXPECT_EQ(PrimaryInterface::current(network.routes()), std::nullopt);
    network.routes().route = Platform::DefaultRoute{"eth0", QString("10.0.0.1")};
    EXPECT_EQ(PrimaryInterface::current(network.routes()), QString("eth0"));

    network.interfaces().byName["eth0"].counters = InterfaceCounters{10, 20};
    EXPECT_EQ(InterfaceCounterReader::read("eth0", network.interfaces()), (InterfaceCounters{10, 20}));
    EXPECT_EQ(InterfaceCounterReader::read("eth1", network.interfaces()), std::nullopt);
    const int readsBefore = network.interfaces().counterReads;
    EXPECT_EQ(InterfaceCounterReader::read("", network.interfaces()), std::nullopt);
    EXPECT_EQ(network.interfaces().counterReads, readsBefore);
}
