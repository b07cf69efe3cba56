#include "Platform/Network/Interfaces/LinuxDnsServers.h"
#include "Platform/Network/Interfaces/ResolverConfiguration.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

TEST(ResolverConfiguration, ListsTheNameserverLinesThatHoldAnAddress)
{
    const QByteArray conf = "# Generated\nsearch home.lan\nnameserver 192.168.1.1\n  nameserver\t2001:4860:4860::8888 \n"
                            "nameserver not-an-address\n;nameserver 9.9.9.9\nnameserver fe80::1%wlan0\noptions edns0\n";
    EXPECT_EQ(Platform::ResolverConfiguration::nameservers(conf),
              (QStringList{"192.168.1.1", "2001:4860:4860::8888", "fe80::1%wlan0"}));
}

TEST(LinuxDnsServers, BehindResolvedsStubListsTheServersItForwardsTo)
{
    FileTree files;
    files.write("resolv.conf", "nameserver 127.0.0.53\noptions edns0 trust-ad\n");
    files.write("resolved.conf", "nameserver 10.0.0.1\nnameserver 10.0.0.2\n");
    EXPECT_EQ(Platform::Linux::LinuxDnsServers(files.filePath("resolv.conf"), files.filePath("resolved.conf")).servers(),
              (QStringList{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(Platform::Linux::LinuxDnsServers(files.filePath("resolv.conf"), files.filePath("missing")).servers(),
              QStringList{"127.0.0.53"});

    files.write("resolv.conf", "nameserver 1.1.1.1\nnameserver 127.0.0.53\n");
    EXPECT_EQ(Platform::Linux::LinuxDnsServers(files.filePath("resolv.conf"), files.filePath("resolved.conf")).servers(),
              (QStringList{"1.1.1.1", "127.0.0.53"}));
    EXPECT_TRUE(Platform::Linux::LinuxDnsServers(files.filePath("missing"), files.filePath("missing")).servers().isEmpty());
}
