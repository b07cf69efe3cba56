#include "Features/SystemMonitor/Page/BatteryCard.h"
#include "Features/SystemMonitor/Page/CPUCard.h"
#include "Features/SystemMonitor/Page/FanCard.h"
#include "Features/SystemMonitor/Page/GPUCard.h"
#include "Features/SystemMonitor/Page/MachineCard.h"
#include "Features/SystemMonitor/Page/MemoryCard.h"
#include "Features/SystemMonitor/Page/NetworkCard.h"
#include "Features/SystemMonitor/Page/StartupDiskCard.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <gtest/gtest.h>

using namespace Features::SystemMonitor;
using Features::Battery::BatteryInfo;

namespace {

const QString dash(QChar(0x2014));

Core::SensorReading sensor(const QString& id, std::optional<double> value)
{
    Core::SensorReading reading;
    reading.id = id;
    reading.value = value;
    return reading;
}

QStringList captionTexts(const SystemCardFace& face)
{
    QStringList texts;
    for (const auto& caption : face.captions)
        texts.append(caption.text);
    return texts;
}

Core::FanReading fan(int id, std::optional<double> current, std::optional<double> minimum = 1200,
               std::optional<double> maximum = 6000)
{
    return {id, QStringLiteral("Fan %1").arg(id), current, minimum, maximum};
}

BatteryInfo battery(int percentage, BatteryInfo::PowerSource source, bool charging)
{
    BatteryInfo info;
    info.percentage = percentage;
    info.powerSource = source;
    info.isCharging = charging;
    return info;
}

Features::Disks::Disk disk(qint64 total, qint64 free)
{
    Features::Disks::Disk result;
    result.id = QStringLiteral("nvme0n1p2");
    result.url = QStringLiteral("/");
    result.name = QStringLiteral("System");
    result.totalBytes = total;
    result.freeBytes = free;
    return result;
}

} // namespace

TEST(SystemCardText, PercentRoundsHalvesAwayFromZeroAndSplitsFigures)
{
    const struct {
        double fraction;
        long long percent;
    } percents[] = {{0.125, 13}, {0.995, 100}, {0.005, 1}, {0.0049, 0}, {0.0, 0}, {1.0, 100}, {1.2, 120}, {-0.005, -1}};
    for (const auto& entry : percents)
        EXPECT_EQ(SystemCardText::percent(entry.fraction), entry.percent) << entry.fraction;
    EXPECT_EQ(SystemCardText::percent(std::nan("")), 0);

    using Split = std::pair<QString, QString>;
    EXPECT_EQ(SystemCardText::splitAtLastSpace(QStringLiteral("12.3 GB")), Split("12.3", "GB"));
    EXPECT_EQ(SystemCardText::splitAtFirstSpace(QStringLiteral("1.2 MB/s")), Split("1.2", "MB/s"));
    EXPECT_EQ(SystemCardText::splitAtLastSpace(QStringLiteral("a b c")), Split("a b", "c"));
    EXPECT_EQ(SystemCardText::splitAtFirstSpace(QStringLiteral("a b c")), Split("a", "b c"));
    EXPECT_EQ(SystemCardText::splitAtLastSpace(QStringLiteral("0")), Split("0", ""));
}

TEST(CPUCard, FigureLoadColourBreakdownAndSensorBadge)
{
    const struct {
        std::optional<Platform::LoadAverage> load;
        QString text;
        MonitorTint tint;
    } loads[] = {
        {std::nullopt, QStringLiteral("Load ") + dash, MonitorTint::secondary},
        {Platform::LoadAverage{3.44, 0, 0, 8}, QStringLiteral("Load 3.4 on 8 cores"), MonitorTint::secondary},
        {Platform::LoadAverage{8.0, 0, 0, 8}, QStringLiteral("Load 8.0 on 8 cores"), MonitorTint::secondary},
        {Platform::LoadAverage{8.01, 0, 0, 8}, QStringLiteral("Load 8.0 on 8 cores"), MonitorTint::orange},
    };
    for (const auto& entry : loads) {
        const auto caption = CPUCard::loadLine(entry.load);
        EXPECT_EQ(caption.text, entry.text);
        EXPECT_EQ(caption.tint, entry.tint) << entry.text.toStdString();
    }

    CPUCard::Readings readings;
    SystemCardFace face = CPUCard::face(readings);
    EXPECT_EQ(face.figure->value, dash);
    EXPECT_EQ(face.figure->unit, QStringLiteral("%"));
    EXPECT_FALSE(face.badge);
    EXPECT_EQ(captionTexts(face), QStringList{QStringLiteral("Load ") + dash});

    readings.cpuUsage = 0.125;
    readings.cpuBreakdown = Platform::CPUBreakdown{0.12, 0.045, 0.835};
    readings.temperatures = {sensor(QStringLiteral("temperature.gpu"), 80),
                             sensor(QStringLiteral("temperature.cpu.efficiency"), 47.4)};
    face = CPUCard::face(readings);
    EXPECT_EQ(face.figure->value, QStringLiteral("13"));
    EXPECT_EQ(face.badge, QStringLiteral("47°C"));
    EXPECT_EQ(face.badgeTint, MonitorTint::orange);
    EXPECT_EQ(captionTexts(face).last(), QStringLiteral("User 12%, system 5%"));

    readings.temperatures = {sensor(QStringLiteral("temperature.cpu.performance"), std::nullopt)};
    EXPECT_EQ(CPUCard::face(readings).badge, dash);
}

TEST(GPUCard, StateThresholdsCoresAndPowerGatedHelp)
{
    const struct {
        std::optional<double> usage;
        const char* state;
    } states[] = {{std::nullopt, "Not reporting"}, {0.0, "Idle"}, {0.0499, "Idle"}, {0.05, "In use"},
                  {0.5999, "In use"}, {0.6, "Busy"}, {1.0, "Busy"}};
    for (const auto& entry : states)
        EXPECT_EQ(GPUCard::stateLine(entry.usage), QString::fromUtf8(entry.state));

    GPUCard::Readings readings;
    readings.gpuUsage = 0.3;
    readings.gpu = Platform::GPUDetails{};
    readings.gpu->coreCount = 10;
    SystemCardFace face = GPUCard::face(readings);
    EXPECT_EQ(captionTexts(face), (QStringList{QStringLiteral("In use"), QStringLiteral("10 GPU cores")}));
    EXPECT_TRUE(face.help.isEmpty());
    EXPECT_EQ(face.graphTint, MonitorTint::cyan);

    readings.temperatures = {sensor(QStringLiteral("temperature.gpu"), std::nullopt)};
    face = GPUCard::face(readings);
    EXPECT_EQ(face.badge, dash);
    EXPECT_FALSE(face.help.isEmpty());
}

TEST(MemoryCard, PressureBadgeFigureAndSwapLines)
{
    const struct {
        std::optional<Platform::SwapUsage> swap;
        const char* line;
    } swaps[] = {
        {std::nullopt, "Swap —"},
        {Platform::SwapUsage{0, 0, 0, 0}, "No swap in use"},
        {Platform::SwapUsage{5, 0, 0, 0}, "No swap in use"},
        {Platform::SwapUsage{0, 1ull << 30, 0, 0}, "No swap in use"},
        {Platform::SwapUsage{1288490188, 2ull << 30, 0, 0}, "1.2 GiB swap"},
    };
    for (const auto& entry : swaps)
        EXPECT_EQ(MemoryCard::swapLine(entry.swap), QString::fromUtf8(entry.line));

    MemoryCard::Readings readings;
    SystemCardFace face = MemoryCard::face(readings);
    EXPECT_FALSE(face.badge);
    EXPECT_EQ(face.figure->value, dash);
    EXPECT_EQ(captionTexts(face), QStringList{QStringLiteral("Not measured yet")});

    const struct {
        Platform::MemoryUsage::Pressure pressure;
        const char* badge;
        MonitorTint tint;
    } pressures[] = {{Platform::MemoryUsage::Pressure::normal, "Normal", MonitorTint::green},
                     {Platform::MemoryUsage::Pressure::caution, "Caution", MonitorTint::yellow},
                     {Platform::MemoryUsage::Pressure::critical, "Critical", MonitorTint::red}};
    for (const auto& entry : pressures) {
        Platform::MemoryUsage memory;
        memory.used = 8482560819ull; // 7.9 GiB
        memory.total = 16ull << 30;
        memory.pressure = entry.pressure;
        readings.memory = memory;
        face = MemoryCard::face(readings);
        EXPECT_EQ(face.badge, QString::fromUtf8(entry.badge));
        EXPECT_EQ(face.badgeTint, entry.tint);
    }
    EXPECT_EQ(face.figure->value, QStringLiteral("7.9"));
    EXPECT_EQ(face.figure->unit, QStringLiteral("GiB"));
    EXPECT_EQ(captionTexts(face), (QStringList{QStringLiteral("7.9 GiB of 16 GiB"), QStringLiteral("Swap ") + dash}));
}

TEST(FanCard, FastestBarRangeAndBadges)
{
    const QList<Core::FanReading> twoEqual{fan(1, 2000), fan(2, 2000)};
    EXPECT_EQ(FanCard::fastest(twoEqual)->id, 1);
    EXPECT_EQ(FanCard::fastest({fan(1, std::nullopt), fan(2, 0)})->id, 2);
    EXPECT_FALSE(FanCard::fastest({}));

    const struct {
        Core::FanReading fan;
        double fraction;
    } bars[] = {
        {fan(1, 1000), 0},
        {fan(1, 7000), 1},
        {fan(1, 3600), 0.5},
        {fan(1, 3000, 1200, std::nullopt), 0},
        {fan(1, 3000, 6000, 6000), 0},
        {fan(1, std::nullopt), 0},
    };
    for (const auto& entry : bars)
        EXPECT_DOUBLE_EQ(FanCard::barFraction(entry.fan), entry.fraction);

    FanCard::Readings readings;
    readings.fans = twoEqual;
    SystemCardFace face = FanCard::face(readings);
    EXPECT_EQ(face.title, QStringLiteral("Fans"));
    EXPECT_EQ(face.badge, QStringLiteral("Spinning"));
    EXPECT_EQ(face.badgeTint, MonitorTint::teal);
    EXPECT_EQ(captionTexts(face), (QStringList{QStringLiteral("Range 1200 to 6000 rpm"),
                                               QStringLiteral("Managed by the system"),
                                               QStringLiteral("2 fans, the fastest shown")}));

    readings.fans = {fan(1, 0, 1200.9, std::nullopt)};
    face = FanCard::face(readings);
    EXPECT_EQ(face.title, QStringLiteral("Fan"));
    EXPECT_EQ(face.badge, QStringLiteral("Off"));
    EXPECT_EQ(face.figure->value, QStringLiteral("0"));
    EXPECT_EQ(captionTexts(face), QStringList{QStringLiteral("Stopped, managed by the system")});

    readings.fans = {fan(1, std::nullopt)};
    face = FanCard::face(readings);
    EXPECT_FALSE(face.badge);
    EXPECT_EQ(face.figure->value, dash);
    EXPECT_EQ(captionTexts(face).at(1), QStringLiteral("Managed by the system"));
}

TEST(FanCard, WithoutFansSaysWhy)
{
    const struct {
        bool running;
        bool available;
        bool enabled;
        bool noSensors;
        const char* figure;
        const char* caption;
    } cases[] = {
        {true, true, true, false, "None", "This computer has no fans."},
        {true, false, true, false, "—", "Reading sensors"},
        {false, false, true, false, "—", "Reading sensors"},
        {false, false, false, false, "—", "Sensors are off in Settings"},
        {true, false, true, true, "None", "This computer reports no sensors."},
        {false, false, false, true, "—", "Sensors are off in Settings"},
    };
    for (const auto& entry : cases) {
        const SystemCardFace face = FanCard::face({{}, entry.available, entry.running, entry.enabled, entry.noSensors});
        EXPECT_EQ(face.figure->value, QString::fromUtf8(entry.figure));
        EXPECT_EQ(face.figure->size, QString::fromUtf8(entry.figure) == dash ? 30 : 24);
        EXPECT_EQ(captionTexts(face), QStringList{QString::fromUtf8(entry.caption)});
        EXPECT_EQ(face.title, QStringLiteral("Fan"));
    }
}

TEST(BatteryCard, BarColourStateAndCapacityThresholds)
{
    using Source = BatteryInfo::PowerSource;
    const struct {
        BatteryInfo info;
        MonitorTint bar;
        const char* badge;
        const char* state;
    } cases[] = {
        {battery(20, Source::battery, false), MonitorTint::orange, "On battery", "On battery"},
        {battery(20, Source::adapter, true), MonitorTint::green, "Charging", "Charging"},
        {battery(21, Source::battery, false), MonitorTint::green, "On battery", "On battery"},
        {battery(100, Source::adapter, false), MonitorTint::green, "Plugged in", "Charged"},
        {battery(99, Source::adapter, false), MonitorTint::green, "Plugged in", "Plugged in, not charging"},
    };
    for (const auto& entry : cases) {
        const SystemCardFace face = BatteryCard::face({entry.info, true, std::nullopt});
        EXPECT_EQ(face.graphTint, entry.bar) << entry.info.percentage;
        EXPECT_EQ(face.badge, QString::fromUtf8(entry.badge));
        EXPECT_EQ(captionTexts(face).first(), QString::fromUtf8(entry.state));
        EXPECT_DOUBLE_EQ(face.barFraction, entry.info.percentage / 100.0);
    }

    BatteryInfo info = battery(64, Source::battery, false);
    info.timeRemaining = 7500;
    info.watts = 6.2;
    info.amps = -0.5;
    info.cycleCount = 412;
    info.temperatureCelsius = 31.4;
    info.healthPercentage = 80;
    SystemCardFace face = BatteryCard::face({info, true, std::nullopt});
    EXPECT_EQ(captionTexts(face), (QStringList{QStringLiteral("2:05 left, 6.2 W out"), QStringLiteral("Capacity 80%"),
                                               QStringLiteral("412 cycles, 31°C")}));
    EXPECT_EQ(face.captions.at(1).tint, MonitorTint::secondary);
    info.healthPercentage = 79;
    EXPECT_EQ(BatteryCard::capacityLine(info)->tint, MonitorTint::orange);
    info.cycleCount.reset();
    info.temperatureCelsius.reset();
    EXPECT_EQ(BatteryCard::detailLine(info), QStringLiteral("Cycles ") + dash);
}

TEST(BatteryCard, WithoutABatteryAndTheTopDrain)
{
    SystemCardFace face = BatteryCard::face({std::nullopt, false, std::nullopt});
    EXPECT_EQ(face.figure->value, dash);
    EXPECT_TRUE(face.captions.isEmpty());
    EXPECT_EQ(face.symbol, QStringLiteral("battery.0percent"));
    face = BatteryCard::face({std::nullopt, true, std::nullopt});
    EXPECT_EQ(face.figure->value, QStringLiteral("None"));
    EXPECT_EQ(captionTexts(face), QStringList{QStringLiteral("This computer has no battery.")});

    using Draw = BatteryCard::ProcessDraw;
    const struct {
        std::optional<QList<Draw>> processes;
        std::optional<QString> caption;
    } drains[] = {
        {std::nullopt, std::nullopt},
        {QList<Draw>{}, std::nullopt},
        {QList<Draw>{{QStringLiteral("mds"), std::nullopt, true, 0.09}}, std::nullopt},
        {QList<Draw>{{QStringLiteral("big"), std::nullopt, false, 9}, {QStringLiteral("mds"), std::nullopt, true, 2.4}},
         QStringLiteral("Most: mds, 2.4 W")},
        {QList<Draw>{{QStringLiteral("a"), std::nullopt, true, 1}, {QStringLiteral("b"), std::nullopt, true, 1}},
         QStringLiteral("Most: a, 1.0 W")},
        {QList<Draw>{{QStringLiteral("gnome-shell-cal"), QStringLiteral("/usr/libexec/gnome-shell-calendar-server"),
                      true, 0.1}},
         QStringLiteral("Most: gnome-shell-calendar-server, 0.1 W")},
        {QList<Draw>{{QStringLiteral("Web Content"), QStringLiteral("/usr/lib/firefox-esr/firefox-esr"), true, 3}},
         QStringLiteral("Most: Web Content, 3.0 W")},
    };
    for (const auto& entry : drains)
        EXPECT_EQ(BatteryCard::topDrain(entry.processes), entry.caption);
}

TEST(StartupDiskCard, FullnessColoursHealthBadgeAndFigure)
{
    const struct {
        qint64 total;
        qint64 free;
        double fraction;
        MonitorTint tint;
        const char* full;
    } cases[] = {
        {100'000'000'000, 9'000'000'000, 0.91, MonitorTint::orange, "91% full"},
        {100'000'000'000, 10'000'000'000, 0.9, MonitorTint::secondary, "90% full"},
        {0, 0, 0, MonitorTint::secondary, "0% full"},
        {100, 500, 0, MonitorTint::secondary, "0% full"},
        {100, -5, 1, MonitorTint::orange, "100% full"},
    };
    for (const auto& entry : cases) {
        const SystemCardFace face = StartupDiskCard::face({disk(entry.total, entry.free), std::nullopt});
        EXPECT_NEAR(face.barFraction, entry.fraction, 1e-9) << entry.full;
        EXPECT_EQ(face.captions.last().text, QString::fromUtf8(entry.full));
        EXPECT_EQ(face.captions.last().tint, entry.tint) << entry.full;
        EXPECT_EQ(face.graphTint, entry.tint == MonitorTint::orange ? MonitorTint::orange : MonitorTint::accent);
    }

    SystemCardFace face = StartupDiskCard::face({disk(500'000'000'000, 88'000'000'000), std::nullopt});
    EXPECT_EQ(face.figure->value, QStringLiteral("88"));
    EXPECT_EQ(face.figure->unit, QStringLiteral("GB"));
    EXPECT_EQ(face.figure->word, QStringLiteral("free"));
    EXPECT_EQ(captionTexts(face).mid(0, 2), (QStringList{QStringLiteral("System"), QStringLiteral("412 GB of 500 GB used")}));
    EXPECT_FALSE(face.badge);
    EXPECT_TRUE(face.help.isEmpty());

    Features::Disks::DiskHealth health;
    health.percentageUsed = 3;
    face = StartupDiskCard::face({std::nullopt, health});
    EXPECT_EQ(face.badge, QStringLiteral("Healthy"));
    EXPECT_EQ(face.badgeTint, MonitorTint::green);
    EXPECT_EQ(face.help, health.details().join(QLatin1Char('\n')));
    EXPECT_EQ(face.figure->value, dash);
    health.criticalWarning = 1;
    face = StartupDiskCard::face({std::nullopt, health});
    EXPECT_EQ(face.badge, health.concern());
    EXPECT_EQ(face.badgeTint, MonitorTint::red);
}

TEST(NetworkCard, NormalisedHistoryAndConnectionStates)
{
    const struct {
        QList<double> values;
        QList<double> expected;
    } histories[] = {
        {{}, {}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 5, 0}, {0, 1, 0}},
        {{2, 4, 1}, {0.5, 1, 0.25}},
        {{-1, -2}, {0, 0}},
    };
    for (const auto& entry : histories)
        EXPECT_EQ(NetworkCard::normalised(entry.values), entry.expected);

    NetworkCard::Readings readings;
    readings.interfaceKind = Features::Network::InterfaceKind::wifi;
    SystemCardFace face = NetworkCard::face(readings);
    EXPECT_FALSE(face.badge);
    EXPECT_EQ(face.figure->value, dash);

    readings.isRunning = true;
    face = NetworkCard::face(readings);
    EXPECT_EQ(face.badge, QStringLiteral("Wi-Fi"));
    EXPECT_EQ(face.badgeTint, MonitorTint::blue);
    EXPECT_EQ(face.figure->value, QStringLiteral("Offline"));
    EXPECT_EQ(face.figure->size, 24);
    EXPECT_EQ(captionTexts(face), QStringList{QStringLiteral("No route to the internet.")});

    readings.interfaceName = QStringLiteral("wlp2s0");
    readings.interfaceKind = Features::Network::InterfaceKind::other;
    readings.downloadBytesPerSecond = 1'200'000;
    readings.uploadBytesPerSecond = 64'000;
    readings.sessionReceived = 1'400'000'000;
    readings.sessionSent = 210'000'000;
    readings.history = {{0, 0}, {1'200'000, 64'000}};
    face = NetworkCard::face(readings);
    EXPECT_EQ(face.badge, QStringLiteral("Network"));
    EXPECT_EQ(face.figure->value, QStringLiteral("1.2"));
    EXPECT_EQ(face.figure->unit, QStringLiteral("MB/s"));
    EXPECT_EQ(face.figure->word, QStringLiteral("down"));
    EXPECT_EQ(face.sparkline, (QList<double>{0, 1}));
    EXPECT_EQ(captionTexts(face), (QStringList{QStringLiteral("Up 64 KB/s"), QStringLiteral("1.4 GB in, 210 MB out")}));
    EXPECT_FALSE(face.captions.last().help.isEmpty());
}

TEST(MachineCard, HealthBadgeButtonsAndLines)
{
    using Health = MachineCard::Health;
    const struct {
        std::optional<Health> health;
        std::optional<QString> badge;
        MonitorTint tint;
        const char* run;
        bool runEnabled;
    } cases[] = {
        {std::nullopt, std::nullopt, MonitorTint::secondary, "Run Health Check", false},
        {Health{false, std::nullopt}, std::nullopt, MonitorTint::secondary, "Run Health Check", true},
        {Health{true, std::nullopt}, QStringLiteral("Checking"), MonitorTint::secondary, "Run Health Check", false},
        {Health{true, 3}, QStringLiteral("Checking"), MonitorTint::secondary, "Check Again", false},
        {Health{false, 0}, QStringLiteral("All good"), MonitorTint::green, "Check Again", true},
        {Health{false, 1}, QStringLiteral("1 to review"), MonitorTint::orange, "Check Again", true},
        {Health{false, 3}, QStringLiteral("3 to review"), MonitorTint::orange, "Check Again", true},
    };
    for (const auto& entry : cases) {
        const SystemCardFace face = MachineCard::face({Core::MachineFacts{}, std::nullopt, entry.health});
        EXPECT_EQ(face.badge, entry.badge);
        EXPECT_EQ(face.badgeTint, entry.tint);
        EXPECT_EQ(face.healthButtons->runTitle, QString::fromUtf8(entry.run));
        EXPECT_EQ(face.healthButtons->runEnabled, entry.runEnabled);
    }

    Core::MachineFacts facts;
    facts.operatingSystem = QStringLiteral("Debian GNU/Linux 12");
    SystemCardFace face = MachineCard::face({facts, std::nullopt, std::nullopt});
    EXPECT_EQ(face.title, QStringLiteral("This computer"));
    EXPECT_EQ(face.heading, QStringLiteral("Computer"));
    EXPECT_EQ(face.chips, QStringList{QStringLiteral("Debian GNU/Linux 12")});
    EXPECT_TRUE(face.chipsHelp.isEmpty());
    EXPECT_EQ(captionTexts(face), QStringList{QStringLiteral("Up ") + dash});

    facts.chip = QStringLiteral("AMD Ryzen 7 7840U");
    facts.memoryBytes = 32ull << 30;
    facts.modelIdentifier = QStringLiteral("LENOVO 21K5");
    facts.bootedAt = QDateTime(QDate(2026, 12, 16), QTime(9, 5), Qt::LocalTime);
    face = MachineCard::face({facts, 8100, std::nullopt}, QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(face.heading, QStringLiteral("AMD Ryzen 7 7840U"));
    EXPECT_EQ(face.chips, (QStringList{QStringLiteral("32 GiB"), QStringLiteral("Debian GNU/Linux 12")}));
    EXPECT_EQ(face.chipsHelp, QStringLiteral("LENOVO 21K5"));
    EXPECT_EQ(captionTexts(face), (QStringList{QStringLiteral("Up 2h 15m"), QStringLiteral("Started 16 Dec, 09:05")}));
    EXPECT_EQ(MachineCard::startedLine(*facts.bootedAt, QLocale::c()), QStringLiteral("Started 16 Dec, 09:05"));
    EXPECT_EQ(MachineCard::startedLine(*facts.bootedAt, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("Started 16 Dec, 9:05 AM"));
}
