#include "Features/NetworkInspector/Proxy/OriginSlots.h"
#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::OriginSlots;

// Nobody waits when the first of two ends: the second still counts, so only
// one more gets a slot.
TEST(OriginSlots, OneGivenBackWhileAnotherIsHeldFreesOnlyItsOwn)
{
    OriginSlots origins(2, 8);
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

// A connection kept idle still counts, but never keeps a request waiting,
// and only so many are idle at once.
TEST(OriginSlots, AnIdleConnectionGivesItsSlotOverAndTheOldestIdleClosesPastTheBound)
{
    OriginSlots origins(2, 2);
    const QString origin = QStringLiteral("10.0.0.1 80");
    const QString other = QStringLiteral("10.0.0.2 80");
    const int first = 0, second = 0, third = 0, fourth = 0, fifth = 0;
    QStringList closed;
    const auto closing = [&closed](const char* name) { return [&closed, name] { closed.append(QString::fromLatin1(name)); }; };
    EXPECT_TRUE(origins.take(origin, &first, [] {}));
    EXPECT_TRUE(origins.take(origin, &second, [] {}));
    EXPECT_TRUE(origins.park(origin, &first, closing("first")));
    EXPECT_EQ(origins.held(origin), 2) << "idle, it is still open";
    // A request past the bound takes the idle one's slot at once.
    EXPECT_TRUE(origins.take(origin, &third, [] {}));
    EXPECT_EQ(closed, QStringList{"first"});
    EXPECT_EQ(origins.held(origin), 2);
    EXPECT_FALSE(origins.unpark(&first)) << "closed meanwhile";

    // Taken back before anyone needs it, it stays.
    EXPECT_TRUE(origins.park(origin, &second, closing("second")));
    EXPECT_TRUE(origins.unpark(&second));
    EXPECT_EQ(origins.idle(), 0);

    // Where a request waits, the slot goes to it rather than to idleness.
    EXPECT_FALSE(origins.take(origin, &fourth, [] {}));
    EXPECT_FALSE(origins.park(origin, &second, closing("second")));
    origins.giveBack(origin, &second);
    EXPECT_EQ(origins.waiting(origin), 0);

    // Past two idle, the oldest closes and its slot is free.
    EXPECT_TRUE(origins.take(other, &fifth, [] {}));
    EXPECT_TRUE(origins.park(origin, &third, closing("third")));
    EXPECT_TRUE(origins.park(origin, &fourth, closing("fourth")));
    EXPECT_TRUE(origins.park(other, &fifth, closing("fifth")));
    EXPECT_EQ(closed, (QStringList{"first", "third"}));
    EXPECT_EQ(origins.idle(), 2);
    EXPECT_EQ(origins.held(origin), 1);
    // An idle one that ends on its own leaves the count.
    origins.giveBack(other, &fifth);
    EXPECT_EQ(origins.idle(), 1);
    EXPECT_EQ(origins.held(other), 0);
}
