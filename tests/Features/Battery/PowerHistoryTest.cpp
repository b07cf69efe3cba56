#include "Features/Battery/PowerHistory.h"

#include <gtest/gtest.h>


namespace {

using Features::Battery::PowerHistory;
using Features::Battery::PowerSample;

const QDateTime historyOrigin(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

QDateTime historyAt(double seconds)
{
    return historyOrigin.addMSecs(qint64(seconds * 1000));
}

PowerHistory historyOfSamples(const QList<double>& seconds)
{
    PowerHistory history;
    for (double second : seconds)
        history.samples.append(PowerSample{historyAt(second), 50, false});
    return history;
}

QList<QList<double>> secondsOf(const QList<QList<PowerSample>>& segments)
{
    QList<QList<double>> result;
    for (const auto& segment : segments) {
        result.append(QList<double>{});
        for (const PowerSample& sample : segment)
            result.last().append(double(historyOrigin.msecsTo(sample.at)) / 1000.0);
    }
    return result;
}

TEST(PowerHistory, RecordsAtMostOneSampleEveryFiveMinutes)
{
    PowerHistory history;
    QList<bool> added;
    for (int second = 0; second <= 610; second += 10)
        added.append(history.record(80, false, historyAt(second)));
    EXPECT_EQ(added.count(true), 3); // 0, 300, 600
    EXPECT_EQ(secondsOf({history.samples}), (QList<QList<double>>{{0, 300, 600}}));

    EXPECT_FALSE(history.record(80, false, historyAt(899.9)));
    EXPECT_TRUE(history.record(80, false, historyAt(900)));
    // A clock set back appends out of order.
    EXPECT_TRUE(history.record(80, false, historyAt(100)));
    EXPECT_EQ(history.samples.last().at, historyAt(100));
}

TEST(PowerHistory, TrimsToSixHoursAndTwoHundredSamples)
{
    PowerHistory exact = historyOfSamples({0});
    exact.record(50, false, historyAt(21600));
    EXPECT_EQ(exact.samples.size(), 2);
    PowerHistory older = historyOfSamples({-0.5});
    older.record(50, false, historyAt(21600));
    EXPECT_EQ(older.samples.size(), 1);

    QList<double> many;
    for (int index = 0; index < 250; ++index)
        many.append(index * 60.0);
    PowerHistory full = historyOfSamples(many);
    EXPECT_EQ(full.samples.size(), 250); // loaded as they are
    ASSERT_TRUE(full.record(50, false, historyAt(250 * 60.0 + 300)));
    EXPECT_EQ(full.samples.size(), 200);
    EXPECT_EQ(full.samples.last().at, historyAt(250 * 60.0 + 300));
}

TEST(PowerHistory, SegmentsSplitOnlyOnGapsLongerThanTenMinutes)
{
    const QDateTime now = historyAt(1200);
    EXPECT_EQ(secondsOf(historyOfSamples({0, 300, 901, 1200}).segments(now)), (QList<QList<double>>{{0, 300}, {901, 1200}}));
    EXPECT_EQ(secondsOf(historyOfSamples({0, 600}).segments(now)), (QList<QList<double>>{{0, 600}}));

    const PowerHistory single = historyOfSamples({0});
    EXPECT_EQ(single.segments(now).size(), 1);
    EXPECT_EQ(single.summary(now), std::nullopt);

    const PowerHistory stale = historyOfSamples({0, 300});
    EXPECT_TRUE(stale.segments(historyAt(30000)).isEmpty());
    EXPECT_EQ(stale.summary(historyAt(30000)), std::nullopt);
    EXPECT_EQ(stale.samples.size(), 2);
}

TEST(PowerHistory, PointsReachAMinuteAhead)
{
    const PowerHistory history = historyOfSamples({-21601, -21600, 0, 59, 61});
    EXPECT_EQ(secondsOf({history.points(historyAt(0))}), (QList<QList<double>>{{-21600, 0, 59}}));
    const auto summary = history.summary(historyAt(0));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->first.at, historyAt(-21600));
    EXPECT_EQ(summary->second.at, historyAt(59));
}

TEST(PowerHistory, TheFileRoundTripsAndRefusesAnythingElse)
{
    PowerHistory history;
    history.samples = {PowerSample{QDateTime(QDate(2001, 1, 1), QTime(0, 0, 10, 500), Qt::UTC), 73, true}};
    EXPECT_EQ(history.toJson(), QByteArrayLiteral(R"([{"at":10.5,"isCharging":true,"percentage":73}])"));
    EXPECT_EQ(PowerHistory::fromJson(history.toJson()), history);
    EXPECT_EQ(PowerHistory().toJson(), QByteArrayLiteral("[]"));
    EXPECT_EQ(PowerHistory::fromJson(R"([{"percentage":73,"isCharging":false,"at":10.5}])")->samples.size(), 1);

    for (const QByteArray& damaged : {QByteArrayLiteral(R"({"at":1})"), QByteArrayLiteral(R"([{"at":"x","percentage":1,"isCharging":true}])"),
                                      QByteArrayLiteral(R"([{"at":1,"percentage":1.5,"isCharging":true}])"),
                                      QByteArrayLiteral(R"([{"at":1,"percentage":1}])"), QByteArrayLiteral(R"([{"at":1e300,"percentage":1,"isCharging":true}])"),
                                      QByteArrayLiteral("[{")})
        EXPECT_EQ(PowerHistory::fromJson(damaged), std::nullopt) << damaged.constData();
}

} // namespace
