#include "Platform/Network/Interfaces/LinuxNetworkRoutes.h"
#include "Platform/Network/Interfaces/RouteTable.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Platform::DefaultRoute;
using Platform::RouteTable;

namespace {

const QByteArray procRouteHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

QByteArray procRouteLine(const char* name, const char* destination, const char* gateway, const char* flags, int metric, const char* mask)
{
    return QByteArray(name) + '\t' + destination + '\t' + gateway + '\t' + flags + "\t0\t0\t" + QByteArray::number(metric) + '\t' + mask
           + "\t0\t0\t0\n";
}

const QByteArray procIpv6DefaultLine = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                               "fe800000000000000000000000000001 00000064 00000001 00000000 00000003 wlan0\n";
const QByteArray procIpv6UnreachableLine = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                   "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200 lo\n";

} // namespace

TEST(RouteTable, TakesTheUsableIPv4DefaultRouteWithTheLowestMetric)
{
    struct Case {
        const char* what;
        QByteArray table;
        std::optional<DefaultRoute> expected;
    };
    const QList<Case> cases{
        {"one default via a router",
         procRouteHeader + procRouteLine("wlp2s0", "00000000", "0101A8C0", "0003", 600, "00000000")
             + procRouteLine("wlp2s0", "0001A8C0", "00000000", "0001", 600, "00FFFFFF"),
         DefaultRoute{"wlp2s0", QString("192.168.1.1")}},
        {"the lower metric wins",
         procRouteHeader + procRouteLine("wlp2s0", "00000000", "0101A8C0", "0003", 600, "00000000")
             + procRouteLine("enp3s0", "00000000", "FE01000A", "0003", 100, "00000000"),
         DefaultRoute{"enp3s0", QString("10.0.1.254")}},
        {"a tunnel's default without a router", procRouteHeader + procRouteLine("wg0", "00000000", "00000000", "0001", 50, "00000000"),
         DefaultRoute{"wg0", std::nullopt}},
        {"a route that is down", procRouteHeader + procRouteLine("eth0", "00000000", "0101A8C0", "0002", 0, "00000000"), std::nullopt},
        {"only a local network", procRouteHeader + procRouteLine("eth0", "0001A8C0", "00000000", "0001", 0, "00FFFFFF"), std::nullopt},
        {"a name that would leave sysfs", procRouteHeader + procRouteLine("..", "00000000", "0101A8C0", "0003", 0, "00000000"), std::nullopt},
        {"garbage", "Iface\nnot a route at all\n\t\t\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteTable::ipv4Default(c.table), c.expected) << c.what;
}

TEST(RouteTable, ReadsTheIPv6DefaultRouteAndPassesOverTheUnreachablePlaceholder)
{
    EXPECT_EQ(RouteTable::ipv6Default(procIpv6UnreachableLine + procIpv6DefaultLine), (DefaultRoute{"wlan0", std::nullopt}));
    EXPECT_EQ(RouteTable::ipv6Default(procIpv6UnreachableLine), std::nullopt);
}

TEST(LinuxNetworkRoutes, FallsBackToTheIPv6DefaultOnlyWithoutAnIPv4One)
{
    FileTree procNet;
    procNet.write("route", procRouteHeader + procRouteLine("eth0", "00000000", "0101A8C0", "0003", 0, "00000000"));
    procNet.write("ipv6_route", procIpv6DefaultLine);
    EXPECT_EQ(Platform::Linux::LinuxNetworkRoutes(procNet.path()).defaultRoute(), (DefaultRoute{"eth0", QString("192.168.1.1")}));

    procNet.write("route", procRouteHeader);
    EXPECT_EQ(Platform::Linux::LinuxNetworkRoutes(procNet.path()).defaultRoute(), (DefaultRoute{"wlan0", std::nullopt}));

    EXPECT_EQ(Platform::Linux::LinuxNetworkRoutes(procNet.filePath("missing")).defaultRoute(), std::nullopt);
}
