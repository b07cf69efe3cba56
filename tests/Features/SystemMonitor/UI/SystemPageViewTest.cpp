#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/SystemMonitor/Machine/MonitorReadings.h"
#include "Features/SystemMonitor/Page/SystemPageActivity.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorEngine.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/SystemMonitor/UI/MonitorPortsCard.h"
#include "Features/SystemMonitor/UI/SystemCardView.h"
#include "Features/SystemMonitor/UI/SystemPageView.h"
#include "Shell/Services/PortStopping.h"
#include <QLabel>
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Platform/Hardware/HwmonSensorChip.h"
#include "Platform/Network/Fake/FakeNetworkBackends.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/PageCard.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Features::SystemMonitor;

namespace {

Features::Disks::Disk rootDisk()
{
    Features::Disks::Disk disk;
    disk.id = QStringLiteral("nvme0n1p2");
    disk.url = QStringLiteral("/");
    disk.name = QStringLiteral("System");
    disk.totalBytes = 512'000'000'000;
    disk.freeBytes = 188'000'000'000;
    return disk;
}

Features::Battery::BatteryInfo laptopBattery()
{
    Features::Battery::BatteryInfo info;
    info.percentage = 64;
    info.timeRemaining = 7500;
    info.watts = 6.2;
    info.amps = -0.5;
    info.cycleCount = 412;
    info.healthPercentage = 91;
    info.temperatureCelsius = 31;
    return info;
}

Core::MachineFacts laptopFacts()
{
    Core::MachineFacts facts;
    facts.chip = QStringLiteral("AMD Ryzen 7 7840U w/ Radeon 780M Graphics");
    facts.memoryBytes = 32ull << 30;
    facts.operatingSystem = QStringLiteral("Debian GNU/Linux 12");
    facts.modelIdentifier = QStringLiteral("LENOVO 21K5");
    facts.bootedAt = QDateTime::currentDateTime().addSecs(-8100);
    return facts;
}

// Every service the page shows, over fakes, with a reading in each.
struct SystemPageFixture : testing::Test {
    SystemPageFixture()
    {
        hwmon.write(QStringLiteral("hwmon0/name"), "k10temp\n");
        hwmon.write(QStringLiteral("hwmon0/temp1_input"), "61000\n");
        hwmon.write(QStringLiteral("hwmon1/name"), "amdgpu\n");
        hwmon.write(QStringLiteral("hwmon1/temp1_input"), "48000\n");
        hwmon.write(QStringLiteral("hwmon2/name"), "thinkpad\n");
        hwmon.write(QStringLiteral("hwmon2/fan1_input"), "2400\n");
        hwmon.write(QStringLiteral("hwmon2/fan1_min"), "1200\n");
        hwmon.write(QStringLiteral("hwmon2/fan1_max"), "6000\n");

        statistics.machineTicks = Platform::CPUTicks{100, 100, 800, 0};
        statistics.perCoreTicks = QList<Platform::CPUTicks>{{50, 50, 400, 0}, {50, 50, 400, 0}};
        statistics.load = Platform::LoadAverage{3.4, 2.9, 2.1, 8};
        statistics.memoryUsage = Platform::MemoryUsage{8482560819ull, 6ull << 30, 1ull << 30, 0, 16ull << 30,
                                                        Platform::MemoryUsage::Pressure::normal,
                                                        Platform::SwapUsage{0, 2ull << 30, 0, 0}};
        statistics.uptimeSeconds = 8100;
        statistics.gpu = Platform::GPUDetails{QStringLiteral("Radeon 780M"), 12, 0.18, {}, {}, {}, {}, {}};

        network.routes().route = Platform::DefaultRoute{"wlp2s0", QString("192.168.1.1")};
        network.interfaces().byName["wlp2s0"].counters = Platform::InterfaceCounters{0, 0};

    }

    void fillReadings()
    {
        for (int step = 0; step < 12; ++step) {
            statistics.machineTicks->user += 40 + 9 * (step % 4);
            statistics.machineTicks->system += 12;
            statistics.machineTicks->idle += 150;
            for (Platform::CPUTicks& core : *statistics.perCoreTicks) {
                core.user += 20;
                core.idle += 60;
            }
            statistics.gpu->utilisation = 0.1 + 0.03 * (step % 5);
            monitor.sample();
            network.interfaces().byName["wlp2s0"].counters =
                Platform::InterfaceCounters{quint64(step) * 1'800'000 + quint64(step % 3) * 600'000, quint64(step) * 64'000};
            seconds += 1;
            networkMonitor.sample();
        }
        sensors.start(30);
        ASSERT_TRUE(eventually([&] { return sensors.isAvailable(); }));
        readings.start(5);
        QCoreApplication::processEvents();
    }

    SystemPageView::Sources sources()
    {
        // A card another feature adds below the page's own.
        const auto addedCard = [] { return static_cast<QWidget*>(new QLabel(QStringLiteral("An added card"))); };
        return {monitor, sensors, networkMonitor, readings, {addedCard}, activity, [] { return true; }, [] {},
                [] { return new QWidget; }};
    }

    FileTree hwmon;
    std::unique_ptr<Platform::Linux::HwmonSensorChip> controller;
    Platform::Fake::FakeSystemStatistics statistics;
    Core::SharedTick tick;
    Core::SystemMonitor monitor{tick, statistics, {}, {}};
    Core::SensorService sensors{tick, std::make_shared<Core::SensorEngine>(
        [this] {
            controller = std::make_unique<Platform::Linux::HwmonSensorChip>(hwmon.path());
            return Core::SensorChipConnection::open(*controller);
        },
        Core::SensorEngine::EnergyReaderMaker{})};
    Platform::Fake::FakeNetworkBackends network;
    double seconds = 100;
    Features::Network::NetworkMonitor networkMonitor{
        tick, network,
        {[this] { return seconds; }, [] { return QDateTime::fromSecsSinceEpoch(1'700'000'000); }},
        [] { return false; },
        [] { return Features::Network::NetworkProbe::Endpoints{}; }};
    MonitorReadings readings{{[] { return laptopBattery(); }, [] { return QList<Features::Disks::Disk>{rootDisk()}; },
                              [](const QString&) { return std::optional<Features::Disks::DiskHealth>(
                                                       Features::Disks::DiskHealth{Features::Disks::DiskHealth::Source::nvme,
                                                                                   0, 3, 100, 10, 41.6, 1520, 12, 0}); },
                              [] { return std::optional(Features::Network::InterfaceKind::wifi); }},
                             laptopFacts(),
                             [](std::function<void()> work) { work(); }};
    QStringList activityCalls;
    SystemPageActivity activity{{[this] { return readings.isRunning(); },
                                 [this] { activityCalls.append(QStringLiteral("start")); },
                                 [this] { activityCalls.append(QStringLiteral("stop")); },
                                 [this](bool on) { activityCalls.append(on ? QStringLiteral("cards on") : QStringLiteral("cards off")); }}};
};

} // namespace

TEST_F(SystemPageFixture, EveryCardIsFilledAndTheGridFollowsTheWidthForScreenshots)
{
    networkMonitor.start(1);
    fillReadings();
    SystemPageView page(sources());
    page.resize(1180, 1080);
    page.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(page.columns(), 4);
    EXPECT_LE(page.column()->width(), 1100);
    EXPECT_FALSE(page.showingDetail());
    const QStringList titles = [&] {
        QStringList result;
        for (const SystemCardView* card : page.cards())
            result.append(card->face()->title);
        return result;
    }();
    EXPECT_EQ(titles, (QStringList{"This computer", "CPU", "GPU", "Memory", "Battery", "Disk", "Network", "Fan"}));
    // Every card but the machine's, whose badge is the health check's verdict.
    for (const SystemCardView* card : page.cards().mid(1)) {
        EXPECT_TRUE(card->face()->badge) << card->face()->title.toStdString();
        EXPECT_NE(card->face()->figure ? card->face()->figure->value : QStringLiteral("x"), QString(QChar(0x2014)))
            << card->face()->title.toStdString();
    }
    // The cards of one row are equally tall.
    EXPECT_EQ(page.cards()[0]->height(), page.cards()[3]->height());

    shownPicture(page, QSize(), QStringLiteral("system-page.png"));

    page.resize(1600, 1080);
    QCoreApplication::processEvents();
    const QWidget* viewport = page.findChild<QScrollArea*>()->viewport();
    const QRect column(page.column()->mapTo(viewport, QPoint()), page.column()->size());
    EXPECT_EQ(column.width(), 1100);
    EXPECT_NEAR(column.left(), viewport->width() - column.right() - 1, 1); // centred

    page.resize(700, 1400);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.columns(), 2);
    page.setShowingDetail(true);
    EXPECT_TRUE(page.showingDetail());
    shownPicture(page, QSize(), QStringLiteral("system-page-narrow.png"));
}

TEST_F(SystemPageFixture, HidingAndShowingTheWindowIsReportedLaterAndOnlyOnChange)
{
    QWidget window;
    auto* page = new SystemPageView(sources(), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(page);
    window.resize(900, 700);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(activityCalls.isEmpty()); // showing the page is the shell's to report

    window.hide();
    EXPECT_TRUE(activityCalls.isEmpty()); // queued, never reported from inside the event
    QCoreApplication::processEvents();
    EXPECT_EQ(activityCalls, (QStringList{"stop", "cards off"}));

    activityCalls.clear();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(activityCalls, (QStringList{"start", "cards on"}));

    activityCalls.clear();
    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_EQ(activityCalls, (QStringList{"stop", "cards off"}));
    window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_EQ(activityCalls, (QStringList{"stop", "cards off", "start", "cards on"}));
    EXPECT_EQ(page->columns(), 4);
}

TEST_F(SystemPageFixture, TheBatteryCardNamesTheHeaviestDrawOfEachNewProcessSample)
{
    std::optional<QList<BatteryCard::ProcessDraw>> sample;
    std::function<void()> published;
    SystemPageView::Sources withProcesses = sources();
    withProcesses.processes = {[&sample] { return sample; },
                               [&published](QObject*, std::function<void()> changed) { published = std::move(changed); }};
    fillReadings();
    SystemPageView page(std::move(withProcesses));
    const auto captions = [&] {
        QStringList texts;
        for (const SystemCardFace::Caption& caption : page.cards()[4]->face()->captions)
            texts.append(caption.text);
        return texts.join('|');
    };
    EXPECT_FALSE(captions().contains("Most:")) << "sampling stopped";
    ASSERT_TRUE(published);
    sample = QList<BatteryCard::ProcessDraw>{{QStringLiteral("mds"), std::nullopt, true, 2.4}};
    published();
    EXPECT_TRUE(captions().contains("Most: mds, 2.4 W")) << captions().toStdString();
}

TEST_F(SystemPageFixture, ListsTheListeningPortsOnlyWithAPortsService)
{
    // Stops that do nothing: the card needs only that stopping is there.
    class NoStops : public Shell::PortStopping {
    public:
        void stopProgram(const Shell::ListeningPorts::Port&) override {}
        std::optional<QString> stopFailure() const override { return std::nullopt; }
        void watchStopFailure(QObject*, std::function<void()>) const override {}
    };
    EXPECT_FALSE(SystemPageView(sources()).findChild<MonitorPortsCard*>());
    NoStops ports;
    SystemPageView::Sources withPorts = sources();
    withPorts.portStopping = &ports;
    SystemPageView page(std::move(withPorts));
    EXPECT_TRUE(page.findChild<MonitorPortsCard*>());
}
