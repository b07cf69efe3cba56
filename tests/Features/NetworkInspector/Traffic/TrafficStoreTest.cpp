#include "Features/NetworkInspector/Traffic/TrafficStore.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;

namespace {

CapturedExchange numbered(int number)
{
    CapturedExchange exchange;
    exchange.id = QUuid::createUuid();
    exchange.path = QString::number(number);
    return exchange;
}

QStringList paths(const TrafficStore& store)
{
    QStringList paths;
    for (const CapturedExchange& exchange : store.exchanges)
        paths.append(exchange.path);
    return paths;
}

} // namespace

TEST(TrafficStore, KeepsTheNewestWithinTheLimitAndCountsEveryAddition)
{
    const struct {
        qint64 maximum;
        QStringList kept;
    } cases[] = {{3, {"2", "3", "4"}}, {0, {"4"}}, {-2, {"4"}}, {10, {"1", "2", "3", "4"}}};
    for (const auto& tried : cases) {
        TrafficStore store{{}, {8888, tried.maximum, 100}, 0, {}};
        for (int number = 1; number <= 4; ++number)
            store.add(numbered(number));
        EXPECT_EQ(paths(store), tried.kept) << tried.maximum;
        EXPECT_EQ(store.totalCaptured, 4);
    }
}

TEST(TrafficStore, ALoweredLimitTakesEffectAtTheNextAddition)
{
    TrafficStore store;
    for (int number = 1; number <= 300; ++number)
        store.add(numbered(number));
    store.configuration.maximumExchanges = 10;
    EXPECT_EQ(store.exchanges.size(), 300);
    store.add(numbered(301));
    EXPECT_EQ(paths(store).first(), "292");
    EXPECT_EQ(paths(store).size(), 10);
}

TEST(TrafficStore, UpdatesTheFirstWithTheIdAndDropsUnknownIds)
{
    TrafficStore store;
    CapturedExchange first = numbered(1);
    store.add(first);
    store.add(numbered(2));
    store.add(first);
    EXPECT_TRUE(store.update(first.id, ExchangeUpdate{.reply = ExchangeUpdate::Reply{200, {}, {}}}));
    EXPECT_EQ(store.exchanges[0].statusCode, 200);
    EXPECT_EQ(store.exchanges[2].statusCode, std::nullopt);
    const TrafficStore before = store;
    EXPECT_FALSE(store.update(QUuid::createUuid(), ExchangeUpdate{.reply = ExchangeUpdate::Reply{500, {}, {}}}));
    EXPECT_EQ(store, before);
    store.clear();
    EXPECT_TRUE(store.exchanges.isEmpty());
    EXPECT_EQ(store.totalCaptured, 0);
}

TEST(TrafficStore, LoadKeepsTheLastOfTheListAndRestartsTheCount)
{
    TrafficStore store;
    store.add(numbered(0));
    QList<CapturedExchange> loaded;
    for (int number = 1; number <= 800; ++number)
        loaded.append(numbered(number));
    store.load(loaded);
    EXPECT_EQ(store.exchanges.size(), 500);
    EXPECT_EQ(store.exchanges.first().path, "301");
    EXPECT_EQ(store.exchanges.last().path, "800");
    EXPECT_EQ(store.totalCaptured, 0);
}

TEST(TrafficStore, TruncatesByTheConfiguredMaximumAtTheMomentOfTheCall)
{
    TrafficStore store;
    store.configuration.maximumBodyBytes = -1;
    EXPECT_EQ(store.truncated("abcdef", std::nullopt, std::nullopt), (CapturedBody{{}, 6, BodyKind::empty}));
    store.configuration.maximumBodyBytes = 3;
    EXPECT_EQ(store.truncated("abcdef", QStringLiteral("text/plain"), 10), (CapturedBody{"abc", 10, BodyKind::text}));
}
