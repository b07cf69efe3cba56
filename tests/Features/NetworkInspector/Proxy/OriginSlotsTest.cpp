#include "Features/NetworkInspector/Proxy/OriginSlots.h"
#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::OriginSlots;

// Nobody waits when the first of two ends: the second still counts, so only
// one more gets a slot.
TEST(OriginSlots, OneGivenBackWhileAnotherIsHeldFreesOnlyItsOwn)
{
    OriginSlots origins(2);
    const QString origin = QStringLiteral("origin.test:80");
    const int first = 0;
    const int second = 0;
    const int third = 0;
    const int fourth = 0;
    EXPECT_TRUE(origins.take(origin, &first, [] {}));
    EXPECT_TRUE(origins.take(origin, &second, [] {}));
    origins.giveBack(origin, &first);
    EXPECT_TRUE(origins.take(origin, &third, [] {}));
    EXPECT_FALSE(origins.take(origin, &fourth, [] {}));
    EXPECT_EQ(origins.held(origin), 2);
    EXPECT_EQ(origins.waiting(origin), 1);
}

TEST(OriginSlots, AnOriginIsItsAddressAndPortAnIpv4AddressMappedIntoIpv6Included)
{
    const auto at = [](const char* address, quint16 port) {
        return OriginSlots::originAt(Platform::SocketEndpoint::addressFrom(QString::fromLatin1(address)), port);
    };
    EXPECT_EQ(at("127.0.0.1", 80), at("::ffff:127.0.0.1", 80));
    EXPECT_NE(at("127.0.0.1", 80), at("127.0.0.1", 8080));
    EXPECT_NE(at("127.0.0.1", 80), at("::1", 80));
    EXPECT_NE(at("127.0.0.1", 80), at("127.0.0.2", 80));
}
