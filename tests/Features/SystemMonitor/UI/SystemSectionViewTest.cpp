#include "Features/SystemMonitor/UI/SystemSectionView.h"

#include "Core/Readings/Hardware/PerformanceChannels.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Battery/BatteryService.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/CPUFrequencyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorEngine.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/UI/DisclosureGroup.h"
#include "Platform/Devices/Fake/FakePowerSupplies.h"
#include "Platform/Hardware/Fake/FakeApplicationProcesses.h"
#include "Platform/Hardware/Fake/FakeCPUFrequencyTables.h"
#include "Platform/Hardware/Fake/FakePerformanceReports.h"
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Platform/Hardware/HwmonSensorChip.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

using Features::SystemMonitor::DisclosureGroup;
using Features::SystemMonitor::SystemSectionView;
using Form = SystemSectionView::Form;
using Platform::CoreKind;
using Platform::CPUTicks;

namespace {

constexpr quint64 gibibyte = 1024ull * 1024 * 1024;

// A machine whose every reading the section can show: four cores of two
// kinds, a GPU, memory with swap, two busy apps, one cluster's frequency,
// temperatures, power, a voltage, a fan and a battery.
class SystemSectionViewTest : public testing::Test {
protected:
    SystemSectionViewTest()
    {
        statistics.cpuTopology = {{CoreKind::performance, CoreKind::performance, CoreKind::efficiency, CoreKind::efficiency}};
        statistics.machineTicks = CPUTicks{0, 0, 0, 0};
        statistics.perCoreTicks = QList<CPUTicks>(4, CPUTicks{0, 0, 0, 0});
        statistics.load = Platform::LoadAverage{3.42, 2.9, 2.15, 4};
        statistics.memoryUsage = Platform::MemoryUsage{11 * gibibyte, 7 * gibibyte, 3 * gibibyte, gibibyte, 16 * gibibyte,
                                                       Platform::MemoryUsage::Pressure::caution,
                                                       Platform::SwapUsage{gibibyte, 4 * gibibyte, 3 * gibibyte / 2, gibibyte}};
        statistics.uptimeSeconds = (2 * 24 + 5) * 3600 + 17 * 60;
        statistics.gpu = Platform::GPUDetails{QStringLiteral("Radeon 780M"), 12, 0.37, 0.31, 0.22, 1536 * 1024 * 1024ll, {}, {}};
        applications.applications = {{101, QStringLiteral("Editor")}, {102, QStringLiteral("Browser")}};
        reports.setReading(clusterReading(0));
        frequencyTables.list = {{1000, 2400, 3600}};
        channels = Core::PerformanceChannels::create(reports);

        hwmon.write(QStringLiteral("hwmon0/name"), "coretemp\n");
        hwmon.write(QStringLiteral("hwmon0/temp1_input"), "61000\n");
        hwmon.write(QStringLiteral("hwmon0/temp2_input"), "88000\n");
        hwmon.write(QStringLiteral("hwmon1/name"), "amdgpu\n");
        hwmon.write(QStringLiteral("hwmon1/temp1_input"), "54000\n");
        hwmon.write(QStringLiteral("hwmon2/name"), "nvme\n");
        hwmon.write(QStringLiteral("hwmon2/temp1_input"), "41000\n");
        hwmon.write(QStringLiteral("hwmon3/name"), "acpitz\n");
        hwmon.write(QStringLiteral("hwmon3/temp1_input"), "97000\n");
        hwmon.write(QStringLiteral("hwmon4/name"), "power_meter\n");
        hwmon.write(QStringLiteral("hwmon4/power1_average"), "18400000\n");
        hwmon.write(QStringLiteral("hwmon5/name"), "BAT0\n");
        hwmon.write(QStringLiteral("hwmon5/in0_input"), "12480\n");
        hwmon.write(QStringLiteral("hwmon6/name"), "thinkpad\n");
        hwmon.write(QStringLiteral("hwmon6/fan1_input"), "2480\n");
        hwmon.write(QStringLiteral("hwmon6/fan1_min"), "1200\n");
        hwmon.write(QStringLiteral("hwmon6/fan1_max"), "5600\n");

        supplies.setSupplies({Platform::PowerSupply::fromUevent(
            QStringLiteral("BAT0"), "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_CAPACITY=64\n")});
        battery.takeReading();
        monitor = std::make_unique<Core::SystemMonitor>(
            tick, statistics, [this] { return Core::CPUFrequencyReader::create(channels.get(), frequencyTables); },
            std::make_unique<Core::ProcessEnergyReader>(applications, [this] { return clock; }));
    }

    static Platform::PerformanceReports::Reading clusterReading(qint64 busy)
    {
        Platform::PerformanceReports::Reading reading{{QStringLiteral("CPU Stats"),
                                                       QStringLiteral("CPU Complex Performance States"),
                                                       QStringLiteral("PCPU0"), QStringLiteral("ms")},
                                                      {},
                                                      {}};
        for (qint64 residency : {busy, busy, busy * 2, busy * 3})
            reading.states.append({QString(), residency});
        return reading;
    }

    // One interval of work: the performance cores busier than the
    // efficiency ones, the editor on almost two cores.
    void work(int step)
    {
        const QList<std::pair<quint64, quint64>> perCore{{60 + 3 * step, 40}, {35, 65}, {12, 88}, {20 + step, 80}};
        CPUTicks machine = *statistics.machineTicks;
        for (qsizetype core = 0; core < perCore.size(); ++core) {
            (*statistics.perCoreTicks)[core].user += perCore[core].first;
            (*statistics.perCoreTicks)[core].idle += perCore[core].second;
            machine.user += perCore[core].first * 3 / 4;
            machine.system += perCore[core].first / 4;
            machine.idle += perCore[core].second;
        }
        statistics.machineTicks = machine;
        clock += std::chrono::seconds(2);
        cpuTimes[101] += 3'700'000'000;
        cpuTimes[102] += 900'000'000;
        applications.cpuTimes = cpuTimes;
        reports.setReading(clusterReading(10 * (step + 1)));
    }

    void fillReadings()
    {
        for (int step = 0; step < 14; ++step) {
            work(step);
            monitor->sample();
        }
        sensors.start(30);
        ASSERT_TRUE(eventually([&] { return sensors.isAvailable(); }));
    }

    Core::SharedTick tick;
    Platform::Fake::FakeSystemStatistics statistics;
    Platform::Fake::FakeApplicationProcesses applications;
    Platform::Fake::FakePerformanceReports reports;
    Platform::Fake::FakeCPUFrequencyTables frequencyTables;
    std::unique_ptr<Core::PerformanceChannels> channels;
    QHash<qint32, quint64> cpuTimes;
    std::chrono::steady_clock::time_point clock{};
    // Made once the machine is described: the monitor reads the topology at once.
    std::unique_ptr<Core::SystemMonitor> monitor;

    FileTree hwmon;
    std::unique_ptr<Platform::Linux::HwmonSensorChip> controller;
    Core::SensorService sensors{tick, std::make_shared<Core::SensorEngine>(
        [this] {
            controller = std::make_unique<Platform::Linux::HwmonSensorChip>(hwmon.path());
            return Core::SensorChipConnection::open(*controller);
        },
        Core::SensorEngine::EnergyReaderMaker{})};

    QTemporaryDir folder;
    Platform::Fake::FakePowerSupplies supplies;
    QDateTime now = QDateTime::currentDateTimeUtc();
    Features::Battery::BatteryService battery{tick, supplies, folder.filePath(QStringLiteral("power-history.json")),
                                              [this] { return now; }};
};

QStringList cardsOf(const QWidget& view)
{
    QStringList names;
    for (const char* name : {"strainCard", "glanceCard", "hardwareCard", "memoryCard", "sensorsCard"})
        if (view.findChild<QWidget*>(QString::fromLatin1(name)))
            names.append(QString::fromLatin1(name));
    return names;
}

DisclosureGroup* groupTitled(const QWidget& view, const QString& title)
{
    for (auto* group : view.findChildren<DisclosureGroup*>())
        if (group->findChild<QToolButton*>()->text() == title)
            return group;
    return nullptr;
}

bool showsText(const QWidget& view, const QString& text)
{
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

} // namespace

TEST_F(SystemSectionViewTest, EachFormShowsOnlyItsOwnCardsWhateverTheReadings)
{
    fillReadings();
    EXPECT_EQ(cardsOf(SystemSectionView(*monitor, battery, sensors, Form::compact)), QStringList{"glanceCard"});
    EXPECT_EQ(cardsOf(SystemSectionView(*monitor, battery, sensors, Form::wide)),
              (QStringList{"hardwareCard", "memoryCard", "sensorsCard"}));

    // Without memory and sensors, the wide form keeps only the hardware card.
    statistics.memoryUsage.reset();
    monitor->sample();
    sensors.stop();
    EXPECT_EQ(cardsOf(SystemSectionView(*monitor, battery, sensors, Form::wide)), QStringList{"hardwareCard"});
    EXPECT_EQ(cardsOf(SystemSectionView(*monitor, battery, sensors, Form::compact)), QStringList{"glanceCard"});
}

TEST_F(SystemSectionViewTest, TheStrainCardComesAndGoesAboveTheOtherCards)
{
    fillReadings();
    bool strained = true;
    const auto strainCard = [&strained]() -> QWidget* { return strained ? new QLabel(QStringLiteral("Strain")) : nullptr; };
    SystemSectionView compact(*monitor, battery, sensors, Form::compact, strainCard);
    SystemSectionView wide(*monitor, battery, sensors, Form::wide, strainCard);
    EXPECT_EQ(cardsOf(compact), (QStringList{"strainCard", "glanceCard"}));
    EXPECT_EQ(cardsOf(wide), (QStringList{"strainCard", "hardwareCard", "memoryCard", "sensorsCard"}));
    QWidget* strain = wide.findChild<QWidget*>(QStringLiteral("strainCard"));
    QWidget* sensorsCard = wide.findChild<QWidget*>(QStringLiteral("sensorsCard"));
    EXPECT_EQ(strain->parentWidget(), sensorsCard->parentWidget());

    compact.show();
    ASSERT_LT(compact.findChild<QWidget*>(QStringLiteral("strainCard"))->geometry().bottom(),
              compact.findChild<QWidget*>(QStringLiteral("glanceCard"))->geometry().top());
    strained = false;
    compact.refresh();
    EXPECT_EQ(cardsOf(compact), QStringList{"glanceCard"});
}

TEST_F(SystemSectionViewTest, TheFoldingOutlivesRedrawsAndHiddenViewsWaitToBeShown)
{
    fillReadings();
    SystemSectionView view(*monitor, battery, sensors, Form::wide);
    view.show();
    DisclosureGroup* cores = groupTitled(view, QStringLiteral("Individual cores"));
    ASSERT_TRUE(cores);
    EXPECT_FALSE(cores->isExpanded());
    cores->findChild<QToolButton*>()->click();
    EXPECT_TRUE(view.showingCores());
    EXPECT_FALSE(view.showingEnergyUsers());

    work(20);
    monitor->sample();
    DisclosureGroup* redrawn = groupTitled(view, QStringLiteral("Individual cores"));
    ASSERT_TRUE(redrawn);
    EXPECT_TRUE(redrawn->isExpanded());
    EXPECT_FALSE(groupTitled(view, QStringLiteral("Apps using the most CPU"))->isExpanded());

    // Off screen, a new reading is drawn only when the view shows again.
    view.hide();
    QWidget* before = view.findChild<QWidget*>(QStringLiteral("hardwareCard"));
    work(21);
    monitor->sample();
    EXPECT_EQ(view.findChild<QWidget*>(QStringLiteral("hardwareCard")), before);
    view.show();
    EXPECT_NE(view.findChild<QWidget*>(QStringLiteral("hardwareCard")), before);
}

TEST_F(SystemSectionViewTest, BothFormsFilledForScreenshots)
{
    fillReadings();
    SystemSectionView compact(*monitor, battery, sensors, Form::compact);
    compact.setFixedWidth(340);
    compact.show();
    for (const char* text : {"CPU", "Memory pressure", "Caution", "Uptime", "2d 5h", "SSD", "41°C"})
        EXPECT_TRUE(showsText(compact, QString::fromUtf8(text))) << text;
    shownPicture(compact, QSize(), QStringLiteral("system-section-compact.png"));

    SystemSectionView wide(*monitor, battery, sensors, Form::wide);
    wide.setFixedWidth(820);
    wide.show();
    groupTitled(wide, QStringLiteral("Individual cores"))->findChild<QToolButton*>()->click();
    groupTitled(wide, QStringLiteral("Apps using the most CPU"))->findChild<QToolButton*>()->click();
    for (const char* text : {"Hardware usage", "Performance", "2.77 GHz", "Efficiency", "P1", "E2", "Radeon 780M", "12 cores",
                             "Editor", "Browser", "Swap", "Up for 2d 5h", "Sensors", "2480 RPM"})
        EXPECT_TRUE(showsText(wide, QString::fromUtf8(text))) << text;
    wide.adjustSize();
    shownPicture(wide, QSize(), QStringLiteral("system-section-wide.png"));
}
