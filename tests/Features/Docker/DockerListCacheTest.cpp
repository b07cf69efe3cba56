#include "Features/Docker/DockerListCache.h"

#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QSemaphore>

#include <atomic>

using Features::Docker::DockerContainer;
using Features::Docker::DockerListCache;
using Features::Docker::DockerListing;

namespace {

// Each read names its number in its one container; a gate holds reads until opened.
struct CountedReads {
    std::atomic<int> reads = 0;
    QSemaphore gate;
    qint64 now = 1000;
    DockerListCache cache{[this] {
                              gate.acquire();
                              const int read = ++reads;
                              return DockerListing{DockerListing::Kind::containers,
                                                   {DockerContainer{QString::number(read)}}, {}};
                          },
                          [this] { return now; }};

    static QString idOf(const DockerListing& listing) { return listing.containers.value(0).id; }
};

} // namespace

TEST(DockerListCache, OneReadServesEveryWaitingQueryInOrderThenFiveSeconds)
{
    CountedReads stub;
    QStringList answered;
    for (const char* caller : {"a", "b", "c"})
        stub.cache.listing([&answered, caller](const DockerListing& listing) {
            answered << QString::fromLatin1(caller) + CountedReads::idOf(listing);
        });
    EXPECT_TRUE(answered.isEmpty());
    stub.gate.release(10);
    ASSERT_TRUE(eventually([&] { return answered.size() == 3; }));
    EXPECT_EQ(answered, (QStringList{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1")}));
    EXPECT_TRUE(stub.cache.lastReadMilliseconds().has_value());

    bool during = false;
    stub.now += 4999;
    stub.cache.listing([&](const DockerListing& listing) { during = CountedReads::idOf(listing) == QLatin1String("1"); });
    EXPECT_TRUE(during) << "a fresh listing is not given during the call";

    stub.now += 1;
    std::optional<QString> later;
    stub.cache.listing([&](const DockerListing& listing) { later = CountedReads::idOf(listing); });
    EXPECT_FALSE(later.has_value());
    ASSERT_TRUE(eventually([&] { return later.has_value(); }));
    EXPECT_EQ(*later, QStringLiteral("2"));
    EXPECT_EQ(stub.reads, 2);
}

TEST(DockerListCache, InvalidatingDropsTheReadUnderWayAndReadsAgainForItsCallers)
{
    CountedReads stub;
    stub.cache.invalidate(); // nobody waits: nothing read
    QStringList answered;
    for (const char* caller : {"a", "b"})
        stub.cache.listing([&answered, caller](const DockerListing& listing) {
            answered << QString::fromLatin1(caller) + CountedReads::idOf(listing);
        });
    stub.cache.invalidate();
    stub.gate.release(10);
    ASSERT_TRUE(eventually([&] { return answered.size() == 2; }));
    EXPECT_EQ(answered, (QStringList{QStringLiteral("a2"), QStringLiteral("b2")}));
    EXPECT_EQ(stub.reads, 2);

    // After a delivery, invalidating makes the next query read again.
    stub.cache.invalidate();
    std::optional<QString> next;
    stub.cache.listing([&](const DockerListing& listing) { next = CountedReads::idOf(listing); });
    ASSERT_TRUE(eventually([&] { return next.has_value(); }));
    EXPECT_EQ(*next, QStringLiteral("3"));
}
