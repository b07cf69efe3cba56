#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Features::NetworkInspector;
using Insight = TrafficStatistics::Insight;

namespace {

const QDateTime statisticsNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc());

CapturedExchange statisticsExchange(const QString& host, qint64 secondsAgo, std::optional<qint64> status = 200)
{
    CapturedExchange e;
    e.method = "GET";
    e.host = host;
    e.path = "/a";
    e.scheme = "http";
    e.startedAt = statisticsNow.addSecs(-secondsAgo);
    e.statusCode = status;
    return e;
}

} // namespace

TEST(TrafficStatistics, NothingCapturedGivesNothing)
{
    EXPECT_EQ(TrafficStatistics::compute({}, statisticsNow), TrafficStatistics());
}

TEST(TrafficStatistics, CountsBucketsAndGroupsFailures)
{
    QList<CapturedExchange> all;
    all.append(statisticsExchange("h", 10, 404));
    all.back().startedAt = statisticsNow.addSecs(-20);
    auto failed = statisticsExchange("h", 15, std::nullopt);
    failed.outcome = CapturedExchange::Outcome::failed("Connection refused");
    all.append(failed);
    auto blocked = statisticsExchange("ads", 5, std::nullopt);
    blocked.outcome = CapturedExchange::Outcome::blocked("ads");
    all.append(blocked);
    auto tunnel = statisticsExchange("t", 5, std::nullopt);
    tunnel.outcome = CapturedExchange::Outcome::tunnelled();
    tunnel.duration = 60;
    tunnel.tunnelBytesUp = 10;
    tunnel.tunnelBytesDown = 20;
    tunnel.requestBody.totalBytes = 999;
    all.append(tunnel);
    auto ok = statisticsExchange("B", 400, 204);
    ok.processName = "curl";
    ok.requestBody.totalBytes = 100;
    ok.responseBody.totalBytes = 1000;
    ok.duration = 2.0;
    all.append(ok);
    all.append(statisticsExchange("h", 1, std::nullopt));

    const auto s = TrafficStatistics::compute(all, statisticsNow);
    EXPECT_EQ(s.total, 6);
    EXPECT_EQ(s.failed, 1);
    EXPECT_EQ(s.blocked, 1);
    EXPECT_EQ(s.slow, 0) << "a tunnel's lifetime and exactly 2 s are not slow";
    EXPECT_EQ(s.uploaded, 110);
    EXPECT_EQ(s.downloaded, 1020);
    EXPECT_EQ(s.recentBytes, 30) << "the 400 s old exchange is outside the window";
    EXPECT_EQ(s.statuses, (QList<TrafficStatistics::Count>{
                              {"2xx", 1}, {"4xx", 1}, {"Blocked", 1}, {"Failed", 1}, {"Pending", 1}, {"Tunnel", 1}}));
    EXPECT_EQ(s.topDomains, (QList<TrafficStatistics::Count>{{"h", 3}, {"B", 1}, {"ads", 1}, {"t", 1}}));
    EXPECT_EQ(s.topApps, (QList<TrafficStatistics::Count>{{"Unknown process", 5}, {"curl", 1}}));
    ASSERT_EQ(s.failures.size(), 1);
    EXPECT_EQ(s.failures[0].endpoint, "GET h/a");
    EXPECT_EQ(s.failures[0].count, 2);
    EXPECT_EQ(s.failures[0].lastReason, "Connection refused");
    EXPECT_EQ(s.failures[0].latest, statisticsNow.addSecs(-15));
    EXPECT_EQ(s.failures[0].filter, "host:h is:error");
    EXPECT_EQ(s.slowest, (QList<TrafficStatistics::Timed>{{"GET B/a", 2.0, "host:B is:slow"}}));
    EXPECT_EQ(s.insights, (QList<Insight>{{Insight::Tone::failure, "1 failed request", "is:failed"},
                                          {Insight::Tone::info, "1 request blocked", "is:blocked"}}));
}

TEST(TrafficStatistics, RanksSlowestAndBusiest)
{
    QList<CapturedExchange> all;
    for (int i = 0; i < 6; ++i) {
        auto e = statisticsExchange(QStringLiteral("s%1").arg(i), 1);
        e.duration = 2.5 + i;
        all.append(e);
    }
    auto again = statisticsExchange("s0", 1);
    again.duration = 3.0;
    all.append(again);
    auto faster = statisticsExchange("s0", 1);
    faster.duration = 9.0;
    faster.path = "/a?q=1";
    all.append(faster);
    for (int i = 0; i < 9; ++i)
        all.append(statisticsExchange(QStringLiteral("h%1").arg(8 - i), 1));

    const auto s = TrafficStatistics::compute(all, statisticsNow);
    EXPECT_EQ(s.slow, 8);
    QStringList slowest;
    for (const auto& row : s.slowest)
        slowest.append(row.endpoint + u' ' + QString::number(row.duration));
    EXPECT_EQ(slowest, (QStringList{"GET s0/a 9", "GET s5/a 7.5", "GET s4/a 6.5", "GET s3/a 5.5", "GET s2/a 4.5"}));
    QStringList domains;
    for (const auto& row : s.topDomains)
        domains.append(row.name + u' ' + QString::number(row.count));
    EXPECT_EQ(domains, (QStringList{"s0 3", "h0 1", "h1 1", "h2 1", "h3 1", "h4 1", "h5 1", "h6 1"}));
    EXPECT_EQ(s.insights, (QList<Insight>{{Insight::Tone::warning, "8 requests slower than 2 seconds", "is:slow"}}));
}

TEST(TrafficStatistics, RequestsPerMinuteOverTheYoungerOfListAndWindow)
{
    const struct {
        qint64 oldestAgo;
        qint64 spreadOver;
        double perMinute;
    } cases[] = {
        {90, 90, 20.0},
        {20, 20, 30.0},
        {3600, 90, 6.0},
        {-30, 0, 30.0},
    };
    for (const auto& tried : cases) {
        QList<CapturedExchange> all;
        all.append(statisticsExchange("o", tried.oldestAgo));
        for (int i = 1; i < 30; ++i)
            all.append(statisticsExchange("r", tried.spreadOver * i / 30));
        if (tried.oldestAgo > 300) {
            all.append(statisticsExchange("r", 1));
        }
        EXPECT_DOUBLE_EQ(TrafficStatistics::compute(all, statisticsNow).requestsPerMinute, tried.perMinute)
            << tried.oldestAgo;
    }
}

TEST(TrafficStatistics, InsightThresholdsAndOrder)
{
    auto counted = [](int failures, int hostCount, qint64 bytes) {
        QList<CapturedExchange> all;
        for (int i = 0; i < failures; ++i)
            all.append(statisticsExchange("bad", 1, 503));
        for (int i = 0; i < hostCount; ++i)
            all.append(statisticsExchange("busy", 1));
        auto big = statisticsExchange("big", 1);
        big.responseBody.totalBytes = bytes;
        all.append(big);
        return TrafficStatistics::compute(all, statisticsNow).insights;
    };
    EXPECT_TRUE(counted(2, 49, 999'999).isEmpty());
    EXPECT_EQ(counted(3, 50, 12'000'000),
              (QList<Insight>{{Insight::Tone::failure, "GET bad/a went wrong 3 times", "host:bad is:error"},
                              {Insight::Tone::info, "busy made 50 requests", "host:busy"},
                              {Insight::Tone::volume, "12 MB in the last 5 minutes", std::nullopt}}));

    QList<CapturedExchange> all;
    for (int i = 0; i < 50; ++i) {
        auto e = statisticsExchange("x", 1, std::nullopt);
        e.outcome = CapturedExchange::Outcome::failed("reset");
        e.duration = 3;
        e.responseBody.totalBytes = 100'000;
        all.append(e);
    }
    auto blocked = statisticsExchange("y", 1, std::nullopt);
    blocked.outcome = CapturedExchange::Outcome::blocked("y");
    all.append(blocked);
    QList<Insight::Tone> tones;
    for (const auto& insight : TrafficStatistics::compute(all, statisticsNow).insights)
        tones.append(insight.tone);
    EXPECT_EQ(tones, (QList<Insight::Tone>{Insight::Tone::failure, Insight::Tone::failure, Insight::Tone::warning,
                                           Insight::Tone::info, Insight::Tone::volume, Insight::Tone::info}));
}
