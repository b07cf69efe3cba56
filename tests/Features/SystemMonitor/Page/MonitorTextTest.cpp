#include "Features/SystemMonitor/Page/MonitorText.h"

#include <gtest/gtest.h>

using Features::SystemMonitor::MonitorText;
using Core::SensorReading;

namespace {

Core::SensorReading temperature(const QString& id, std::optional<double> value)
{
    Core::SensorReading reading;
    reading.id = id;
    reading.name = id;
    reading.value = value;
    return reading;
}

const QString performance = QStringLiteral("temperature.cpu.performance");
const QString efficiency = QStringLiteral("temperature.cpu.efficiency");
const QString gpu = QStringLiteral("temperature.gpu");

} // namespace

TEST(MonitorText, HottestPicksTheGreatestMatchEarlierOnATieAndFirstWhenNoneHasAValue)
{
    struct Case {
        const char* what;
        QList<Core::SensorReading> readings;
        std::optional<QString> expectedId;
        std::optional<double> expectedValue;
    };
    const QStringList cpu{efficiency, performance}; // the order of the ids does not matter
    const QList<Case> cases{
        {"hottest wins", {temperature(performance, 61), temperature(gpu, 90), temperature(efficiency, 48)}, performance, 61},
        {"equal values keep the earlier", {temperature(efficiency, 55), temperature(performance, 55)}, efficiency, 55},
        {"only efficiency", {temperature(gpu, 40), temperature(efficiency, 47)}, efficiency, 47},
        {"valueless skipped for a valued one", {temperature(performance, std::nullopt), temperature(efficiency, 30)},
         efficiency, 30},
        {"none valued gives the first", {temperature(efficiency, std::nullopt), temperature(performance, std::nullopt)},
         efficiency, std::nullopt},
        {"no match", {temperature(gpu, 70)}, std::nullopt, std::nullopt},
        {"empty", {}, std::nullopt, std::nullopt},
    };
    for (const Case& entry : cases) {
        const auto found = MonitorText::hottest(cpu, entry.readings);
        ASSERT_EQ(found.has_value(), entry.expectedId.has_value()) << entry.what;
        if (!found)
            continue;
        EXPECT_EQ(found->id, *entry.expectedId) << entry.what;
        EXPECT_EQ(found->value, entry.expectedValue) << entry.what;
    }
}
