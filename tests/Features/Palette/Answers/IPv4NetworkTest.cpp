#include "Features/Palette/Answers/IPv4Network.h"

#include <gtest/gtest.h>

using Features::Palette::GeneratorAnswer;
using Features::Palette::IPv4Network;

namespace {

constexpr uint32_t cidrAddress(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// key, title, subtitle, copies of each line, in order.
std::vector<std::array<QString, 4>> cidrRows(const GeneratorAnswer& answer)
{
    std::vector<std::array<QString, 4>> rows;
    for (const auto& line : answer.lines)
        rows.push_back({line.key, line.title, line.subtitle, line.copies});
    return rows;
}

std::array<QString, 4> cidrRow(const char* key, const char* title, const char* subtitle, const char* copies)
{
    return {QString::fromUtf8(key), QString::fromUtf8(title), QString::fromUtf8(subtitle), QString::fromUtf8(copies)};
}

} // namespace

TEST(IPv4Network, AnswersTheWorkedExample)
{
    const GeneratorAnswer answer = IPv4Network{cidrAddress(192, 168, 1, 10), 24}.answer();
    EXPECT_EQ(answer.symbol, QStringLiteral("network"));
    EXPECT_FALSE(answer.isSecret);
    const std::vector<std::array<QString, 4>> expected{
        cidrRow("cidr.range", "192.168.1.0 to 192.168.1.255",
            "192.168.1.10 is in 192.168.1.0/24, 254 usable hosts   Return copies the range", "192.168.1.0-192.168.1.255"),
        cidrRow("cidr.network", "192.168.1.0", "Network address   Return copies it", "192.168.1.0"),
        cidrRow("cidr.broadcast", "192.168.1.255", "Broadcast address   Return copies it", "192.168.1.255"),
        cidrRow("cidr.first", "192.168.1.1", "First usable host   Return copies it", "192.168.1.1"),
        cidrRow("cidr.last", "192.168.1.254", "Last usable host   Return copies it", "192.168.1.254"),
        cidrRow("cidr.mask", "255.255.255.0", "Subnet mask   Return copies it", "255.255.255.0"),
        cidrRow("cidr.wildcard", "0.0.0.255", "Wildcard mask   Return copies it", "0.0.0.255"),
        cidrRow("cidr.hosts", "254", "Usable hosts, of 256 addresses   Return copies it", "254"),
    };
    EXPECT_EQ(cidrRows(answer), expected);
    ASSERT_TRUE(answer.lines[0].alternate.has_value());
    EXPECT_EQ(*answer.lines[0].alternate,
        (GeneratorAnswer::Alternate{QStringLiteral("Copy the Network as CIDR"), QStringLiteral("192.168.1.0/24")}));
    for (qsizetype i = 1; i < answer.lines.size(); ++i)
        EXPECT_FALSE(answer.lines[i].alternate.has_value());
}

TEST(IPv4Network, CoversTheWholeSpaceAtPrefixZero)
{
    const IPv4Network whole{cidrAddress(10, 1, 2, 3), 0};
    EXPECT_EQ(whole.hostCount(), 4294967294u);
    const GeneratorAnswer answer = whole.answer();
    EXPECT_EQ(answer.lines[0].title, QStringLiteral("0.0.0.0 to 255.255.255.255"));
    EXPECT_EQ(answer.lines[0].subtitle,
        QStringLiteral("10.1.2.3 is in 0.0.0.0/0, 4294967294 usable hosts   Return copies the range"));
    EXPECT_EQ(answer.lines[5].title, QStringLiteral("0.0.0.0"));         // mask
    EXPECT_EQ(answer.lines[6].title, QStringLiteral("255.255.255.255")); // wildcard
    EXPECT_EQ(answer.lines[7].title, QStringLiteral("4294967294"));
    EXPECT_EQ(answer.lines[7].subtitle, QStringLiteral("Usable hosts, of 4294967296 addresses   Return copies it"));
}

TEST(IPv4Network, KeepsNetworkAndBroadcastLinesUpToPrefix30)
{
    const GeneratorAnswer answer = IPv4Network{cidrAddress(10, 0, 0, 4), 30}.answer();
    const std::vector<std::array<QString, 4>> expected{
        cidrRow("cidr.range", "10.0.0.4 to 10.0.0.7", "10.0.0.4/30, 2 usable hosts   Return copies the range",
            "10.0.0.4-10.0.0.7"),
        cidrRow("cidr.network", "10.0.0.4", "Network address   Return copies it", "10.0.0.4"),
        cidrRow("cidr.broadcast", "10.0.0.7", "Broadcast address   Return copies it", "10.0.0.7"),
        cidrRow("cidr.first", "10.0.0.5", "First usable host   Return copies it", "10.0.0.5"),
        cidrRow("cidr.last", "10.0.0.6", "Last usable host   Return copies it", "10.0.0.6"),
        cidrRow("cidr.mask", "255.255.255.252", "Subnet mask   Return copies it", "255.255.255.252"),
        cidrRow("cidr.wildcard", "0.0.0.3", "Wildcard mask   Return copies it", "0.0.0.3"),
        cidrRow("cidr.hosts", "2", "Usable hosts, of 4 addresses   Return copies it", "2"),
    };
    EXPECT_EQ(cidrRows(IPv4Network{cidrAddress(10, 0, 0, 4), 30}.answer()), expected);
    EXPECT_EQ(answer.lines.size(), 8);
}

TEST(IPv4Network, TreatsPrefix31AsAPointToPointLink)
{
    const GeneratorAnswer answer = IPv4Network{cidrAddress(10, 0, 0, 1), 31}.answer();
    const std::vector<std::array<QString, 4>> expected{
        cidrRow("cidr.range", "10.0.0.0 to 10.0.0.1",
            "10.0.0.1 is in 10.0.0.0/31, a point to point link where both addresses are hosts (RFC 3021)   Return "
            "copies the range",
            "10.0.0.0-10.0.0.1"),
        cidrRow("cidr.first", "10.0.0.0", "First usable host   Return copies it", "10.0.0.0"),
        cidrRow("cidr.last", "10.0.0.1", "Last usable host   Return copies it", "10.0.0.1"),
        cidrRow("cidr.mask", "255.255.255.254", "Subnet mask   Return copies it", "255.255.255.254"),
        cidrRow("cidr.wildcard", "0.0.0.1", "Wildcard mask   Return copies it", "0.0.0.1"),
        cidrRow("cidr.hosts", "2", "Usable hosts, of 2 addresses   Return copies it", "2"),
    };
    EXPECT_EQ(cidrRows(answer), expected);
}

TEST(IPv4Network, AnswersASingleHostAtPrefix32)
{
    const IPv4Network host{cidrAddress(8, 8, 8, 8), 32};
    EXPECT_EQ(host.firstHost(), cidrAddress(8, 8, 8, 8));
    EXPECT_EQ(host.hostCount(), 1u);
    const std::vector<std::array<QString, 4>> expected{
        cidrRow("cidr.range", "8.8.8.8", "8.8.8.8/32, a single host   Return copies it", "8.8.8.8"),
        cidrRow("cidr.mask", "255.255.255.255", "Subnet mask   Return copies it", "255.255.255.255"),
        cidrRow("cidr.wildcard", "0.0.0.0", "Wildcard mask   Return copies it", "0.0.0.0"),
        cidrRow("cidr.hosts", "1", "Host   Return copies it", "1"),
    };
    EXPECT_EQ(cidrRows(host.answer()), expected);
}
