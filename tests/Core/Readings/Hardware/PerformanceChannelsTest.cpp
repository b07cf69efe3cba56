#include "Core/Readings/Hardware/PerformanceChannels.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Hardware/Fake/FakePerformanceReports.h"

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;
using Platform::Fake::FakePerformanceReports;
using Reports = Platform::PerformanceReports;

namespace {

const QString cpuStats = QStringLiteral("CPU Stats");
const QString performanceStates = QStringLiteral("CPU Complex Performance States");
const QString energyModel = QStringLiteral("Energy Model");

Reports::Reading energy(const QString& name, qint64 count, qint64 range = 0, const QString& unit = QStringLiteral("uJ"))
{
    return {{energyModel, std::nullopt, name, unit}, {{count, range}}, {}};
}

Reports::Reading cluster(const QString& name, QList<qint64> residencies)
{
    Reports::Reading reading{{cpuStats, performanceStates, name, QStringLiteral("ms")}, {}, {}};
    for (qsizetype i = 0; i < residencies.size(); ++i)
        reading.states.append({QStringLiteral("S%1").arg(i), residencies[i]});
    return reading;
}

class PerformanceChannelsTest : public ::testing::Test {
protected:
    std::unique_ptr<Core::PerformanceChannels> opened() { return Core::PerformanceChannels::create(m_reports); }

    FakePerformanceReports m_reports;
};

} // namespace

TEST_F(PerformanceChannelsTest, UnavailableReportsGiveNoBridgeAndSayWhy)
{
    FakeBackends::installed().fakeLogSink().clear();
    EXPECT_EQ(opened(), nullptr);
    EXPECT_EQ(FakeBackends::installed().fakeLogSink().messages(),
              QStringList{QStringLiteral("No energy or frequency counters in sysfs on this computer; energy figures unavailable")});
}

TEST_F(PerformanceChannelsTest, FirstDeltaPrimesAndLaterOnesGiveTheChangeSinceThePreviousCall)
{
    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 1000));
    auto subscription = opened()->subscribe({{energyModel, std::nullopt}});
    ASSERT_TRUE(subscription);

    EXPECT_FALSE(subscription->delta());
    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 3500));
    const auto first = subscription->delta();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (QList<Core::PerformanceChannels::Channel>{{energyModel, std::nullopt, QStringLiteral("CPU Energy"), QStringLiteral("uJ"), 2500, {}}}));

    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 3600));
    EXPECT_EQ(subscription->delta()->first().integerValue, 100);
}

TEST_F(PerformanceChannelsTest, AFailedSampleKeepsThePreviousOne)
{
    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 10));
    auto subscription = opened()->subscribe({{energyModel, std::nullopt}});
    subscription->delta();

    m_reports.setSamplingFails(true);
    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 50));
    EXPECT_FALSE(subscription->delta());

    m_reports.setSamplingFails(false);
    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 80));
    EXPECT_EQ(subscription->delta()->first().integerValue, 70);
}

TEST_F(PerformanceChannelsTest, SubscribesToTheGroupsThatExist)
{
    m_reports.setReading(energy(QStringLiteral("GPU Energy"), 5));
    m_reports.setReading(cluster(QStringLiteral("PCPU0"), {0, 1}));
    const auto made = opened();

    EXPECT_FALSE(made->subscribe({}));
    EXPECT_FALSE(made->subscribe({{QStringLiteral("Nothing"), std::nullopt}, {cpuStats, QStringLiteral("Other")}}));

    auto subscription = made->subscribe({{QStringLiteral("Nothing"), std::nullopt}, {cpuStats, performanceStates}});
    ASSERT_TRUE(subscription);
    subscription->delta();
    const auto channels = subscription->delta();
    ASSERT_EQ(channels->size(), 1);
    EXPECT_EQ(channels->first().name, QStringLiteral("PCPU0"));
}

TEST_F(PerformanceChannelsTest, StateChannelsGiveEachStatesResidencyOverTheInterval)
{
    m_reports.setReading(cluster(QStringLiteral("ECPU0"), {100, 20, 0}));
    auto subscription = opened()->subscribe({{cpuStats, performanceStates}});
    subscription->delta();
    m_reports.setReading(cluster(QStringLiteral("ECPU0"), {150, 30, 30}));

    const Core::PerformanceChannels::Channel channel = subscription->delta()->first();
    EXPECT_EQ(channel.subgroup, performanceStates);
    EXPECT_EQ(channel.integerValue, 0);
    EXPECT_EQ(channel.states, (QList<Core::PerformanceChannels::State>{{QStringLiteral("S0"), 50}, {QStringLiteral("S1"), 10}, {QStringLiteral("S2"), 30}}));
}

TEST_F(PerformanceChannelsTest, ChannelsWithoutANameAreLeftOutAndOthersKeepAnEmptyUnit)
{
    m_reports.setReading(energy(QString(), 1));
    m_reports.setReading(energy(QStringLiteral("CPU Energy"), 1, 0, QString()));
    auto subscription = opened()->subscribe({{energyModel, std::nullopt}});
    subscription->delta();

    const auto channels = subscription->delta();
    ASSERT_EQ(channels->size(), 1);
    EXPECT_EQ(channels->first().name, QStringLiteral("CPU Energy"));
    EXPECT_TRUE(channels->first().unit.isEmpty());
    EXPECT_TRUE(channels->first().states.isEmpty());
}

TEST_F(PerformanceChannelsTest, CountersThatGoRoundTheirRangeStillGiveTheirChange)
{
    Reports::Reading twoPackages{{energyModel, std::nullopt, QStringLiteral("CPU Energy"), QStringLiteral("uJ")}, {{990, 1000}, {40, 0}}, {}};
    m_reports.setReading(twoPackages);
    auto subscription = opened()->subscribe({{energyModel, std::nullopt}});
    subscription->delta();

    twoPackages.counters = {{15, 1000}, {60, 0}};
    m_reports.setReading(twoPackages);
    EXPECT_EQ(subscription->delta()->first().integerValue, 25 + 20);

    // A counter without a range that falls was reset: the change is negative.
    twoPackages.counters = {{20, 1000}, {10, 0}};
    m_reports.setReading(twoPackages);
    EXPECT_EQ(subscription->delta()->first().integerValue, 5 - 50);
}
