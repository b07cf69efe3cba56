#include "Core/Readings/Energy/EnergyReader.h"

#include "Platform/Hardware/Fake/FakePerformanceReports.h"

#include <gtest/gtest.h>

using Core::EnergyReader;
using Core::PowerReadings;
using Reports = Platform::PerformanceReports;
using namespace std::chrono_literals;

namespace {

struct EnergyReaderFixture : testing::Test {
    void setEnergy(const QString& name, qint64 count, const QString& unit)
    {
        reports.setReading({{QStringLiteral("Energy Model"), std::nullopt, name, unit}, {{count, 0}}, {}});
    }

    std::unique_ptr<EnergyReader> makeReader()
    {
        channels = Core::PerformanceChannels::create(reports);
        return EnergyReader::create(channels.get(), [this] { return now; });
    }

    Platform::Fake::FakePerformanceReports reports;
    std::unique_ptr<Core::PerformanceChannels> channels;
    std::chrono::steady_clock::time_point now{};
};

} // namespace

TEST_F(EnergyReaderFixture, EnergyOverTheIntervalSinceThePreviousRead)
{
    setEnergy(QStringLiteral("CPU Energy"), 0, QStringLiteral(" mJ "));
    setEnergy(QStringLiteral("GPU Energy"), 0, QStringLiteral("nJ"));
    auto reader = makeReader();
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->read(), PowerReadings{});

    now += 1s;
    setEnergy(QStringLiteral("CPU Energy"), 2500, QStringLiteral(" mJ "));
    EXPECT_EQ(reader->read(), (PowerReadings{2.5, std::nullopt})); // the GPU has not reported yet

    now += 500ms;
    setEnergy(QStringLiteral("GPU Energy"), 1'500'000'000, QStringLiteral("nJ"));
    EXPECT_EQ(reader->read(), (PowerReadings{0.0, 3.0}));

    // Once reported, an idle channel gives 0 W rather than nothing.
    now += 1s;
    EXPECT_EQ(reader->read(), (PowerReadings{0.0, 0.0}));

    // Reads too close together give nothing.
    now += 30ms;
    EXPECT_EQ(reader->read(), PowerReadings{});
}

TEST_F(EnergyReaderFixture, UnknownUnitsAndNegativeChangesAreIgnored)
{
    setEnergy(QStringLiteral("CPU Energy"), 100, QStringLiteral("kJ"));
    setEnergy(QStringLiteral("GPU Energy"), 100, QStringLiteral("\u00B5J"));
    auto reader = makeReader();
    reader->read();
    now += 1s;
    setEnergy(QStringLiteral("CPU Energy"), 200, QStringLiteral("kJ"));
    setEnergy(QStringLiteral("GPU Energy"), 95, QStringLiteral("\u00B5J")); // a counter reset: -5
    EXPECT_EQ(reader->read(), PowerReadings{});

    EXPECT_EQ(EnergyReader::joulesPerCount(QStringLiteral("UJ")), 1e-6);
    EXPECT_EQ(EnergyReader::joulesPerCount(QStringLiteral(" j")), 1.0);
    EXPECT_FALSE(EnergyReader::joulesPerCount(QStringLiteral("W")));
}

TEST_F(EnergyReaderFixture, NoReaderWithoutEnergyChannels)
{
    EXPECT_FALSE(EnergyReader::create(nullptr));
    reports.setReading({{QStringLiteral("CPU Stats"), QStringLiteral("CPU Complex Performance States"), QStringLiteral("PCPU0"),
                         QStringLiteral("ms")},
                        {},
                        {{QStringLiteral("IDLE"), 0}}});
    EXPECT_FALSE(makeReader());
}
