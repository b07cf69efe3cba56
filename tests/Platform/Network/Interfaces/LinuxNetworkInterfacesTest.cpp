#include "Platform/Network/Interfaces/LinuxNetworkInterfaces.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using Platform::InterfaceCounters;
using Platform::NetworkInterfaces;

TEST(LinuxNetworkInterfaces, ReadsTheSixtyFourBitCountersOfANamedInterfaceOnly)
{
    FileTree sys;
    sys.write("wlan0/statistics/rx_bytes", "18446744073709551000\n");
    sys.write("wlan0/statistics/tx_bytes", "4294967296\n");
    sys.write("eth0/statistics/rx_bytes", "not a number\n");
    sys.write("eth0/statistics/tx_bytes", "5\n");
    sys.write("statistics/rx_bytes", "1\n");
    sys.write("statistics/tx_bytes", "2\n");
    Platform::Linux::LinuxNetworkInterfaces interfaces(sys.path());

    EXPECT_EQ(interfaces.counters("wlan0"), (InterfaceCounters{18446744073709551000ull, 4294967296ull}));
    EXPECT_EQ(interfaces.counters("eth0"), std::nullopt);
    EXPECT_EQ(interfaces.counters("missing0"), std::nullopt);
    EXPECT_EQ(interfaces.counters(".."), std::nullopt);
    EXPECT_EQ(interfaces.counters("../wlan0"), std::nullopt);
    EXPECT_EQ(interfaces.counters(""), std::nullopt);
}

TEST(LinuxNetworkInterfaces, NamesTheSystemTypeFromTheLinkType)
{
    FileTree sys;
    sys.write("wlan0/type", "1\n");
    sys.write("wlan0/wireless/.keep", "");
    sys.write("eth0/type", "1\n");
    sys.write("ppp0/type", "512\n");
    sys.write("wg0/type", "65534\n");
    sys.write("vti0/type", "768\n");
    sys.write("br0/type", "772\n");
    sys.write("odd0/type", "x\n");
    Platform::Linux::LinuxNetworkInterfaces interfaces(sys.path());

    EXPECT_EQ(interfaces.systemType("wlan0"), NetworkInterfaces::wifiType);
    EXPECT_EQ(interfaces.systemType("eth0"), NetworkInterfaces::ethernetType);
    EXPECT_EQ(interfaces.systemType("ppp0"), NetworkInterfaces::pppType);
    EXPECT_EQ(interfaces.systemType("wg0"), NetworkInterfaces::tunnelType);
    EXPECT_EQ(interfaces.systemType("vti0"), NetworkInterfaces::ipsecType);
    EXPECT_EQ(interfaces.systemType("br0"), QString("linktype-772"));
    EXPECT_EQ(interfaces.systemType("odd0"), std::nullopt);
    EXPECT_EQ(interfaces.systemType("missing0"), std::nullopt);
}

TEST(LinuxNetworkInterfaces, GivesTheLoopbackInterfacesIPv4Address)
{
    Platform::Linux::LinuxNetworkInterfaces interfaces;
    EXPECT_EQ(interfaces.firstIPv4Address("lo"), QString("127.0.0.1"));
    EXPECT_EQ(interfaces.firstIPv4Address("no-such-interface"), std::nullopt);
}

namespace {

// How many files under `folder` this process holds open.
int openFilesUnder(const QString& folder)
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString& entry : descriptors.entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        count += QFileInfo(descriptors.filePath(entry)).symLinkTarget().startsWith(folder + u'/') ? 1 : 0;
    return count;
}

} // namespace

TEST(LinuxNetworkInterfaces, KeepsTheCountersOfTheInterfacesAskedForOpen)
{
    FileTree sys;
    sys.write("wlan0/statistics/rx_bytes", "100\n");
    sys.write("wlan0/statistics/tx_bytes", "200\n");
    sys.write("eth0/statistics/rx_bytes", "7\n");
    sys.write("eth0/statistics/tx_bytes", "8\n");
    Platform::Linux::LinuxNetworkInterfaces interfaces(sys.path());

    EXPECT_EQ(interfaces.counters("wlan0"), (InterfaceCounters{100, 200}));
    sys.write("wlan0/statistics/rx_bytes", "150\n");
    EXPECT_EQ(interfaces.counters("wlan0"), (InterfaceCounters{150, 200}));
    EXPECT_EQ(openFilesUnder(sys.path()), 2);

    // Asked for in turn, both stay open; once the primary interface is eth0
    // alone, wlan0's files are closed.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(interfaces.counters("wlan0"), (InterfaceCounters{150, 200}));
        EXPECT_EQ(interfaces.counters("eth0"), (InterfaceCounters{7, 8}));
    }
    EXPECT_EQ(openFilesUnder(sys.path()), 4);
    for (int sample = 0; sample < 3; ++sample)
        EXPECT_EQ(interfaces.counters("eth0"), (InterfaceCounters{7, 8}));
    EXPECT_EQ(openFilesUnder(sys.path()), 2);

    // An interface that goes away reads absent, and is read again when it is back.
    QDir(sys.filePath("eth0")).removeRecursively();
    EXPECT_EQ(interfaces.counters("eth0"), std::nullopt);
    sys.write("eth0/statistics/rx_bytes", "1\n");
    sys.write("eth0/statistics/tx_bytes", "2\n");
    EXPECT_EQ(interfaces.counters("eth0"), (InterfaceCounters{1, 2}));
}
