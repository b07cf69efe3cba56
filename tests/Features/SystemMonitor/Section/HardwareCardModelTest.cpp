#include "Features/SystemMonitor/Section/HardwareCardModel.h"

#include "Features/SystemMonitor/Section/MonitorSnapshot.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Core::CoreUsage;
using Features::SystemMonitor::HardwareCardModel;
using Features::SystemMonitor::MonitorSnapshot;
using Features::SystemMonitor::MonitorTint;
using Platform::CoreKind;

namespace {

// A copy: the list is often a temporary.
std::optional<HardwareCardModel::Ring> ringNamed(const QList<HardwareCardModel::Ring>& rings, const QString& label)
{
    for (const auto& ring : rings)
        if (ring.label == label)
            return ring;
    return std::nullopt;
}

} // namespace

TEST(HardwareCardModel, RingsShowWhatIsKnownWithTheirValuesTextsAndColours)
{
    MonitorSnapshot readings;
    auto rings = HardwareCardModel::ringsOf(readings, std::nullopt);
    ASSERT_EQ(rings.size(), 1);
    EXPECT_EQ(rings[0], (HardwareCardModel::Ring{QStringLiteral("CPU"), 0, QStringLiteral("\u2014"), MonitorTint::accent}));

    readings.cpuUsage = 0.125;
    readings.gpuUsage = 0.4;
    readings.memory = Platform::MemoryUsage{};
    rings = HardwareCardModel::ringsOf(readings, 64);
    QStringList order;
    for (const auto& ring : rings)
        order.append(ring.label);
    EXPECT_EQ(order, (QStringList{"CPU", "GPU", "Memory", "Battery"}));
    EXPECT_EQ(rings[0].text, QStringLiteral("13%"));
    EXPECT_EQ(rings[1].tint, MonitorTint::cyan);

    const struct {
        quint64 used;
        quint64 total;
        double value;
        const char* text;
    } memoryCases[] = {{0, 0, 0, "0%"}, {500, 0, 0, "0%"}, {1500, 1000, 1, "100%"}, {250, 1000, 0.25, "25%"}};
    for (const auto& c : memoryCases) {
        readings.memory = Platform::MemoryUsage{c.used, c.used, 0, 0, c.total, {}, {}};
        const auto memory = ringNamed(HardwareCardModel::ringsOf(readings, std::nullopt), QStringLiteral("Memory"));
        ASSERT_TRUE(memory);
        EXPECT_EQ(memory->value, c.value) << c.used << " of " << c.total;
        EXPECT_EQ(memory->text, QString::fromUtf8(c.text));
        EXPECT_EQ(memory->tint, MonitorTint::teal);
    }

    const struct {
        int percentage;
        MonitorTint tint;
    } batteryCases[] = {{0, MonitorTint::orange}, {20, MonitorTint::orange}, {21, MonitorTint::green}, {100, MonitorTint::green}};
    for (const auto& c : batteryCases) {
        const auto battery = ringNamed(HardwareCardModel::ringsOf(readings, c.percentage), QStringLiteral("Battery"));
        ASSERT_TRUE(battery);
        EXPECT_EQ(battery->tint, c.tint) << c.percentage;
        EXPECT_EQ(battery->text, QString::number(c.percentage) + u'%');
        EXPECT_DOUBLE_EQ(battery->value, c.percentage / 100.0);
    }
}

TEST(HardwareCardModel, AGraphAppearsWithTheTenthSample)
{
    QList<double> history(9, 0.5);
    EXPECT_FALSE(HardwareCardModel::usageRow(QStringLiteral("CPU"), MonitorTint::accent, history).showsGraph);
    history.append(0.5);
    EXPECT_TRUE(HardwareCardModel::usageRow(QStringLiteral("CPU"), MonitorTint::accent, history).showsGraph);
}

TEST(HardwareCardModel, TheLoadRowTurnsOrangeOnlyAboveTheCoreCount)
{
    const struct {
        Platform::LoadAverage load;
        const char* averages;
        MonitorTint tint;
        const char* help;
    } cases[] = {
        {{1.5, 0.25, 10, 8}, "1.50  0.25  10.00", MonitorTint::secondary,
         "Threads waiting to run. Below the core count is comfortable."},
        {{8, 8, 8, 8}, "8.00  8.00  8.00", MonitorTint::secondary,
         "Threads waiting to run. Below the core count is comfortable."},
        {{8.01, 2, 1, 8}, "8.01  2.00  1.00", MonitorTint::orange,
         "More threads are waiting to run than this computer has cores."},
    };
    for (const auto& c : cases) {
        const auto row = HardwareCardModel::loadRow(c.load);
        EXPECT_EQ(row.averages, QString::fromUtf8(c.averages));
        EXPECT_EQ(row.tint, c.tint) << c.averages;
        EXPECT_EQ(row.help, QString::fromUtf8(c.help));
        EXPECT_EQ(row.caption, QStringLiteral("over 1, 5, 15 min \u00B7 8 cores"));
    }
}

TEST(HardwareCardModel, CoresAreGroupedByKindWithHeadingsOnlyOnMixedMachines)
{
    // Efficiency cores listed first still come after the performance ones.
    const QList<Core::CoreUsage> mixed{{0, CoreKind::efficiency, 0, 0.1},
                                 {1, CoreKind::efficiency, 1, 0.2},
                                 {2, CoreKind::performance, 0, 0.755},
                                 {3, CoreKind::performance, 1, 0.3}};
    const auto groups = HardwareCardModel::coreGroupsOf(mixed);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].heading, QStringLiteral("Performance"));
    EXPECT_EQ(groups[0].rows[0], (HardwareCardModel::CoreRow{2, "P1", 0.755, "76%", MonitorTint::accent}));
    EXPECT_EQ(groups[1].heading, QStringLiteral("Efficiency"));
    EXPECT_EQ(groups[1].rows[1], (HardwareCardModel::CoreRow{1, "E2", 0.2, "20%", MonitorTint::teal}));

    const auto plain = HardwareCardModel::coreGroupsOf({{0, CoreKind::unspecified, 0, 0.5}, {1, CoreKind::unspecified, 1, 0}});
    ASSERT_EQ(plain.size(), 1);
    EXPECT_FALSE(plain[0].heading);
    EXPECT_EQ(plain[0].rows[0].name, QStringLiteral("1"));
    EXPECT_EQ(plain[0].rows[1].name, QStringLiteral("2"));
    EXPECT_EQ(plain[0].rows[1].tint, MonitorTint::teal);
    EXPECT_TRUE(HardwareCardModel::coreGroupsOf({}).isEmpty());
}

TEST(HardwareCardModel, FrequenciesGPUDetailsAndBusyAppsFollowTheirReadings)
{
    MonitorSnapshot readings;
    readings.clusterFrequencies = {{CoreKind::efficiency, 972, 2064}, {CoreKind::performance, 3228, 3504},
                                   {CoreKind::unspecified, 1000, 1000}};
    readings.topEnergyUsers = {{42, QStringLiteral("Builder"), 2.35}};
    auto model = HardwareCardModel::of(readings, std::nullopt);
    EXPECT_EQ(model.frequencies, (QList<HardwareCardModel::Frequency>{
                                     {"Efficiency", "972 MHz"}, {"Performance", "3.23 GHz"}, {"Cores", "1.00 GHz"}}));
    EXPECT_EQ(model.energyUsers, (QList<HardwareCardModel::EnergyUserRow>{{42, "Builder", "235%"}}));
    EXPECT_FALSE(model.energyUsersEmpty);
    EXPECT_FALSE(model.gpuRow);
    EXPECT_FALSE(model.gpuDetails);
    EXPECT_FALSE(model.load);
    EXPECT_TRUE(model.breakdown.isEmpty());

    readings.topEnergyUsers.clear();
    EXPECT_EQ(HardwareCardModel::of(readings, std::nullopt).energyUsersEmpty,
              QStringLiteral("Nothing is working hard right now"));

    Platform::GPUDetails gpu;
    gpu.coreCount = 10;
    gpu.tilerUtilisation = 0.5;
    gpu.memoryInUse = -5;
    auto details = HardwareCardModel::gpuDetailRows(gpu);
    EXPECT_FALSE(details.model);
    EXPECT_FALSE(details.coreCount);
    ASSERT_EQ(details.shares.size(), 1);
    EXPECT_EQ(details.shares[0], (HardwareCardModel::Share{"Tile", 0.5, "50%", MonitorTint::teal}));
    EXPECT_EQ(details.memory, QStringLiteral("0 B"));

    gpu.model = QStringLiteral("Radeon");
    gpu.rendererUtilisation = 0.25;
    details = HardwareCardModel::gpuDetailRows(gpu);
    EXPECT_EQ(details.model, QStringLiteral("Radeon"));
    EXPECT_EQ(details.coreCount, QStringLiteral("10 cores"));
    EXPECT_EQ(details.shares[0].title, QStringLiteral("Render"));
    gpu.coreCount.reset();
    EXPECT_FALSE(HardwareCardModel::gpuDetailRows(gpu).coreCount);
    EXPECT_FALSE(HardwareCardModel::gpuDetailRows(gpu).frequency);
    gpu.frequencyMegahertz = 1100;
    EXPECT_EQ(HardwareCardModel::gpuDetailRows(gpu).frequency, QStringLiteral("1.10 GHz"));

    readings.cpuBreakdown = Platform::CPUBreakdown{0.25, 0.125, 0.625};
    readings.gpuUsage = 0.3;
    model = HardwareCardModel::of(readings, std::nullopt);
    EXPECT_EQ(model.breakdown, (QList<HardwareCardModel::Share>{{"User", 0.25, "25%", MonitorTint::accent},
                                                                {"System", 0.125, "13%", MonitorTint::orange},
                                                                {"Idle", 0.625, "63%", MonitorTint::secondary}}));
    ASSERT_TRUE(model.gpuRow);
    EXPECT_EQ(model.gpuRow->tint, MonitorTint::cyan);
}
