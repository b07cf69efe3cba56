#include "Features/Network/ThroughputCounter.h"

#include <gtest/gtest.h>

using namespace Features::Network;
using Platform::InterfaceCounters;

TEST(ThroughputCounter, TurnsSuccessiveReadingsIntoRates)
{
    struct Reading {
        std::optional<QString> interface;
        std::optional<InterfaceCounters> counters;
        double at;
    };
    struct Case {
        const char* what;
        QList<Reading> readings;
        ThroughputCounter::Step last;
    };
    const QString en("eth0");
    const QString wl("wlan0");
    using Step = ThroughputCounter::Step;
    const QList<Case> cases{
        {"the first reading is a baseline", {{en, InterfaceCounters{1000, 2000}, 1}}, Step{NetworkSample{}, en}},
        {"the second gives rates", {{en, InterfaceCounters{1000, 2000}, 1}, {en, InterfaceCounters{3000, 2500}, 2}},
         Step{NetworkSample{2000, 500}, en, 2000, 500}},
        {"half a second doubles the rate", {{en, InterfaceCounters{0, 0}, 1}, {en, InterfaceCounters{1'000'000, 0}, 1.5}},
         Step{NetworkSample{2'000'000, 0}, en, 1'000'000, 0}},
        {"another interface is a new baseline",
         {{wl, InterfaceCounters{1000, 1000}, 1}, {en, InterfaceCounters{90'000, 90'000}, 2}}, Step{NetworkSample{}, en}},
        {"no interface is a zero point", {{en, InterfaceCounters{1, 1}, 1}, {std::nullopt, std::nullopt, 2}},
         Step{NetworkSample{}, std::nullopt}},
        {"after an outage the return is a baseline",
         {{en, InterfaceCounters{1, 1}, 1}, {std::nullopt, std::nullopt, 2}, {en, InterfaceCounters{500, 500}, 3}},
         Step{NetworkSample{}, en}},
        {"unreadable counters are a zero point", {{en, InterfaceCounters{1, 1}, 1}, {en, std::nullopt, 2}},
         Step{NetworkSample{}, std::nullopt}},
        {"both counters lower is a reset", {{en, InterfaceCounters{5000, 9000}, 1}, {en, InterfaceCounters{10, 20}, 2}},
         Step{NetworkSample{}, en}},
        {"one counter lower wraps only within the plausible rate",
         {{en, InterfaceCounters{5000, 9000}, 1}, {en, InterfaceCounters{4000, 9500}, 2}}, Step{NetworkSample{0, 500}, en, 0, 500}},
        {"a 32-bit wrap", {{en, InterfaceCounters{4'294'967'000, 0}, 1}, {en, InterfaceCounters{200, 0}, 2}},
         Step{NetworkSample{496, 0}, en, 496, 0}},
        {"a 64-bit counter going back is a reset of that counter",
         {{en, InterfaceCounters{5'000'000'000, 0}, 1}, {en, InterfaceCounters{200, 10}, 2}}, Step{NetworkSample{0, 10}, en, 0, 10}},
        {"no time passed keeps the rates and adds no point",
         {{en, InterfaceCounters{0, 0}, 5}, {en, InterfaceCounters{100, 100}, 5}}, Step{std::nullopt, en, 0, 0, false}},
        {"a clock going back likewise", {{en, InterfaceCounters{0, 0}, 5}, {en, InterfaceCounters{100, 100}, 4}},
         Step{std::nullopt, en, 0, 0, false}},
    };
    for (const Case& c : cases) {
        ThroughputCounter counter;
        ThroughputCounter::Step last;
        for (const Reading& reading : c.readings)
            last = counter.sample(reading.interface, reading.counters, reading.at);
        EXPECT_EQ(last, c.last) << c.what;
    }
}

TEST(ThroughputCounter, AWrapIsPlausibleUpToTenGigabitsPerSecondOfTheElapsedTime)
{
    const uint64_t wrap = uint64_t(1) << 32;
    EXPECT_EQ(ThroughputCounter::delta(wrap - 1'250'000'000, 0, 1), 1'250'000'000u);
    EXPECT_EQ(ThroughputCounter::delta(wrap - 1'250'000'001, 0, 1), 0u);
    EXPECT_EQ(ThroughputCounter::delta(wrap - 1'250'000'001, 0, 0.2), 0u);
    EXPECT_EQ(ThroughputCounter::delta(wrap - 2'500'000'000, 0, 2), 2'500'000'000u);
}
