#include "Platform/Network/Interfaces/CachedDnsServers.h"
#include "Platform/Network/Interfaces/CachedNetworkInterfaces.h"
#include "Platform/Network/Interfaces/CachedNetworkRoutes.h"
#include "Platform/Network/FileChanges.h"
#include "Support/FileTree.h"

#include <QFile>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

struct CountingRoutes : Platform::NetworkRoutes {
    int reads = 0;
    QString interface = "eth0";
    std::optional<Platform::DefaultRoute> defaultRoute() override
    {
        ++reads;
        return Platform::DefaultRoute{interface, std::nullopt};
    }
};

struct CountingInterfaces : Platform::NetworkInterfaces {
    int counterReads = 0;
    int addressReads = 0;
    QString address = "10.0.0.2";
    std::optional<Platform::InterfaceCounters> counters(const QString&) override
    {
        ++counterReads;
        return Platform::InterfaceCounters{uint64_t(counterReads), 0};
    }
    std::optional<QString> systemType(const QString&) override { return ethernetType; }
    std::optional<QString> firstIPv4Address(const QString&) override
    {
        ++addressReads;
        return address;
    }
};

struct CountingDns : Platform::DnsServers {
    int reads = 0;
    QStringList list{"1.1.1.1"};
    QStringList servers() override
    {
        ++reads;
        return list;
    }
};

} // namespace

TEST(NetworkCaches, ReadTheirSourceAgainOnlyAfterAChangeWhileCountersAlwaysMove)
{
    bool changed = true;
    auto asked = [&changed] { return std::exchange(changed, false); };

    auto* routes = new CountingRoutes;
    Platform::CachedNetworkRoutes cachedRoutes(std::unique_ptr<Platform::NetworkRoutes>(routes), asked);
    EXPECT_EQ(cachedRoutes.defaultRoute()->interfaceName, "eth0");
    routes->interface = "wlan0";
    EXPECT_EQ(cachedRoutes.defaultRoute()->interfaceName, "eth0");
    changed = true;
    EXPECT_EQ(cachedRoutes.defaultRoute()->interfaceName, "wlan0");
    EXPECT_EQ(routes->reads, 2);

    changed = true;
    auto* interfaces = new CountingInterfaces;
    Platform::CachedNetworkInterfaces cachedInterfaces(std::unique_ptr<Platform::NetworkInterfaces>(interfaces), asked);
    EXPECT_EQ(cachedInterfaces.firstIPv4Address("eth0"), "10.0.0.2");
    interfaces->address = "10.0.0.3";
    EXPECT_EQ(cachedInterfaces.firstIPv4Address("eth0"), "10.0.0.2");
    EXPECT_EQ(cachedInterfaces.counters("eth0")->received, 1u);
    EXPECT_EQ(cachedInterfaces.counters("eth0")->received, 2u);
    changed = true;
    EXPECT_EQ(cachedInterfaces.firstIPv4Address("eth0"), "10.0.0.3");
    EXPECT_EQ(interfaces->addressReads, 2);

    changed = true;
    auto* dns = new CountingDns;
    Platform::CachedDnsServers cachedDns(std::unique_ptr<Platform::DnsServers>(dns), asked);
    EXPECT_EQ(cachedDns.servers(), QStringList{"1.1.1.1"});
    dns->list = {"9.9.9.9"};
    EXPECT_EQ(cachedDns.servers(), QStringList{"1.1.1.1"});
    changed = true;
    EXPECT_EQ(cachedDns.servers(), QStringList{"9.9.9.9"});
}

// Resolver files are replaced by rename, and /etc/resolv.conf is often a
// link into another folder: both must count as changes.
TEST(FileChanges, SeesFilesReplacedAndTheTargetsOfLinksChange)
{
    FileTree files;
    files.write("run/resolv.conf", "nameserver 10.0.0.1\n");
    files.write("etc/plain.conf", "nameserver 10.0.0.2\n");
    ASSERT_TRUE(QFile::link(files.filePath("run/resolv.conf"), files.filePath("etc/resolv.conf")));

    Platform::Linux::FileChanges changes({files.filePath("etc/resolv.conf"), files.filePath("etc/plain.conf")});
    EXPECT_TRUE(changes.takeChange()); // nothing known yet
    EXPECT_FALSE(changes.takeChange());

    files.write("run/resolv.conf.new", "nameserver 10.0.0.9\n");
    ASSERT_EQ(std::rename(QFile::encodeName(files.filePath("run/resolv.conf.new")).constData(),
                          QFile::encodeName(files.filePath("run/resolv.conf")).constData()),
              0);
    EXPECT_TRUE(changes.takeChange());
    EXPECT_FALSE(changes.takeChange());

    files.write("etc/plain.conf", "nameserver 10.0.0.3\n");
    EXPECT_TRUE(changes.takeChange());
    EXPECT_FALSE(changes.takeChange());
}
