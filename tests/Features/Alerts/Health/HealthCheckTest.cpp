#include "Features/Alerts/Health/HealthCheck.h"

#include "Base/Process/RunStop.h"
#include "Base/Process/Subprocess.h"
#include "Support/Eventually.h"
#include "../TestVolume.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <memory>

using Features::Alerts::HealthCheck;
using Features::Alerts::HealthFinding;
using Features::Alerts::StartupItem;
using Features::Network::VPNConnection;
using Status = HealthFinding::Status;
using Remedy = HealthFinding::Remedy;

namespace {

void expectFinding(const HealthFinding& finding, Status status, const QString& detail, Remedy remedy = Remedy::none)
{
    EXPECT_EQ(finding.status, status) << finding.detail.toStdString();
    EXPECT_EQ(finding.detail, detail);
    EXPECT_EQ(finding.remedy, remedy) << finding.detail.toStdString();
}

Features::Battery::BatteryInfo battery(std::optional<int> health, std::optional<int> cycles)
{
    Features::Battery::BatteryInfo info;
    info.healthPercentage = health;
    info.cycleCount = cycles;
    return info;
}

HealthCheck::DriveAnswer drive(const char* name, std::optional<std::uint8_t> warning, std::optional<qint64> spare = {},
                               std::optional<qint64> spareThreshold = {}, std::optional<qint64> mediaErrors = {})
{
    return {QString::fromLatin1(name), warning, spare, spareThreshold, mediaErrors};
}

VPNConnection vpn(const char* name, VPNConnection::Status status)
{
    VPNConnection connection;
    connection.name = QString::fromLatin1(name);
    connection.status = status;
    return connection;
}

Core::SensorReading sensor(const char* name, std::optional<double> value)
{
    Core::SensorReading reading;
    reading.name = QString::fromLatin1(name);
    reading.value = value;
    return reading;
}

StartupItem item(StartupItem::Status status, std::optional<QString> program, std::optional<QString> package = {})
{
    StartupItem startup;
    startup.status = status;
    startup.detail = std::move(program);
    startup.developer = std::move(package);
    return startup;
}

QList<Core::Threshold> withLimit(const char* id, double value, bool enabled)
{
    QList<Core::Threshold> thresholds = Core::Threshold::defaults();
    for (Core::Threshold& threshold : thresholds) {
        if (threshold.id == QLatin1StringView(id)) {
            threshold.value = value;
            threshold.isEnabled = enabled;
        }
    }
    return thresholds;
}

} // namespace

TEST(HealthFindingsTest, BatteryDrivesAndStorage)
{
    expectFinding(HealthCheck::battery(std::nullopt), Status::notChecked, "This computer has no battery.");
    expectFinding(HealthCheck::battery(battery(80, 500)), Status::good, "80% capacity, 500 cycles.");
    expectFinding(HealthCheck::battery(battery(79, 500)), Status::review, "Capacity is 79% of new, after 500 cycles.");
    expectFinding(HealthCheck::battery(battery({}, {})), Status::good, "Reporting normally.");

    expectFinding(HealthCheck::diskHealth({drive("Data", {})}), Status::notChecked,
                  "No drive answered SMART. Most enclosures do not pass it through.");
    expectFinding(HealthCheck::diskHealth({drive("A", 0), drive("B", 0, 50, 10, 0)}), Status::good,
                  "2 drives report themselves healthy.");
    expectFinding(HealthCheck::diskHealth({drive("A", 0), drive("B", 0, 10, 10), drive("C", 0, {}, {}, 3)}),
                  Status::review, "B, C reports a problem. Back it up.");
    expectFinding(HealthCheck::diskHealth({drive("A", 0)}), Status::good, "The drive reports itself healthy.");

    const qint64 gigabyte = 1000LL * 1000 * 1000;
    // The fullest volume at exactly the limit, whether the threshold is on or not.
    expectFinding(HealthCheck::storage({testVolume("Home", 100 * gigabyte, 10 * gigabyte), testVolume("Empty", 0, 0)},
                                       withLimit("disk.free", 10, false)),
                  Status::review, "Home is 90% used, 10 GB free.", Remedy::openCleanup);
    expectFinding(HealthCheck::storage({testVolume("Home", 1000 * gigabyte, 105 * gigabyte)}, Core::Threshold::defaults()),
                  Status::good, "105 GB free on Home.");
    expectFinding(HealthCheck::storage({testVolume("Empty", 0, 0)}, {}), Status::notChecked, "No volume could be read.");
}

TEST(HealthFindingsTest, MemoryNetworkVPNAndSensors)
{
    expectFinding(HealthCheck::memoryFinding(0), Status::good, "Normal.");
    expectFinding(HealthCheck::memoryFinding(2), Status::review,
                  "The kernel reports critical pressure. Something is using more memory than the computer has.",
                  Remedy::openProcesses);
    expectFinding(HealthCheck::memoryFinding(std::nullopt), Status::notChecked, "Memory could not be read.");

    Features::Network::NetworkDetails details;
    expectFinding(HealthCheck::network(details), Status::review, "Nothing is routing. This computer is offline.");
    details.interface = QStringLiteral("wlan0");
    details.localIP = QStringLiteral("192.168.1.2");
    details.wifi = Features::Network::WiFiDetails{};
    details.wifi->rssi = -75;
    expectFinding(HealthCheck::network(details), Status::good, "Connected on wlan0, 192.168.1.2.");
    details.wifi->rssi = -76;
    expectFinding(HealthCheck::network(details), Status::review, "Wi-Fi signal is weak at -76 dBm.");

    using V = VPNConnection::Status;
    expectFinding(HealthCheck::vpn({}), Status::notChecked, "No VPN is configured in the desktop's Settings.");
    expectFinding(HealthCheck::vpn({}, QStringLiteral("NetworkManager is not running, so no VPN can be listed.")),
                  Status::notChecked, "NetworkManager is not running, so no VPN can be listed.");
    expectFinding(HealthCheck::vpn({vpn("Work", V::connecting), vpn("Home", V::connected)}), Status::review,
                  "Work is still connecting.");
    expectFinding(HealthCheck::vpn({vpn("Work", V::disconnecting), vpn("Lab", V::connecting)}), Status::review,
                  "Lab is still connecting. Work is still disconnecting.");
    expectFinding(HealthCheck::vpn({vpn("Work", V::disconnected), vpn("Home", V::disconnected)}), Status::good,
                  "2 configured, none connected.");

    const auto thresholds = Core::Threshold::defaults();
    const HealthFinding off = HealthCheck::sensors(std::nullopt, thresholds);
    EXPECT_EQ(off.status, Status::notChecked);
    EXPECT_EQ(off.remedy, Remedy::openSettings);
    // No switch brings sensors a machine lacks.
    const HealthFinding none = HealthCheck::sensors(std::nullopt, thresholds, true);
    expectFinding(none, Status::notChecked, "This computer reports no sensors.");
    EXPECT_EQ(none.remedy, Remedy::none);
    expectFinding(HealthCheck::sensors(QList{sensor("CPU", {})}, thresholds), Status::notChecked, "No temperature answered.");
    expectFinding(HealthCheck::sensors(QList{sensor("CPU", 94.6), sensor("GPU", 90)}, thresholds), Status::good,
                  QString::fromUtf8("Hottest is CPU at 95\u00B0C."));
    expectFinding(HealthCheck::sensors(QList{sensor("GPU", 95), sensor("CPU", 95)}, thresholds), Status::review,
                  QString::fromUtf8("GPU is at 95\u00B0C."));
}

TEST(HealthFindingsTest, StartupItemsAndReclaimableSpace)
{
    using S = StartupItem::Status;
    QList<StartupItem> items;
    for (int n = 0; n < 5; ++n)
        items.append(item(S::enabled, QStringLiteral("/opt/tool%1").arg(n), QStringLiteral("tool")));
    items.append(item(S::enabled, QStringLiteral("/home/someone/bin/mine")));          // not from a package
    items.append(item(S::enabled, QStringLiteral("/usr/libexec/helper")));            // the system's own
    items.append(item(S::disabled, QStringLiteral("/home/someone/bin/off")));         // off: not counted
    items.append(item(S::enabled, QStringLiteral("relative")));                       // never counted
    expectFinding(HealthCheck::startup(items), Status::review,
                  "8 startup items start on their own, and 1 of them is not from a package.", Remedy::openLoginItems);
    items.removeAt(5);
    expectFinding(HealthCheck::startup(items), Status::good, "7 startup items start on their own, all from packages.",
                  Remedy::openLoginItems);
    expectFinding(HealthCheck::startup({}), Status::notChecked, "Nothing could be read.", Remedy::openLoginItems);

    const qint64 fiveGiB = 5LL * 1024 * 1024 * 1024;
    EXPECT_TRUE(HealthCheck::reclaimable(fiveGiB).isEmpty());
    const QList<HealthFinding> more = HealthCheck::reclaimable(fiveGiB + 1);
    ASSERT_EQ(more.size(), 1);
    expectFinding(more.first(), Status::review,
                  "5.4 GB is safe to clear: things that rebuild themselves, as of the last scan.", Remedy::openCleanup);
}

TEST(HealthCheckTest, OneRunAtATimeAndTheReportInTheFixedOrder)
{
    std::atomic<bool> release = false;
    int published = 0;
    HealthCheck::Sources sources;
    sources.published = [&published] {
        ++published;
        HealthCheck::Published inputs;
        inputs.safeReclaimableBytes = 6LL * 1024 * 1024 * 1024;
        return inputs;
    };
    sources.battery = [&release]() -> std::optional<Features::Battery::BatteryInfo> {
        while (!release)
            QThread::msleep(1);
        return std::nullopt;
    };
    HealthCheck check(sources);
    check.run();
    check.run();
    EXPECT_TRUE(check.isRunning());
    EXPECT_EQ(published, 1);
    release = true;
    ASSERT_TRUE(eventually([&] { return !check.isRunning(); }));
    ASSERT_TRUE(check.report());
    QStringList ids;
    for (const HealthFinding& finding : check.report()->findings)
        ids.append(finding.id);
    EXPECT_EQ(ids, (QStringList{"battery", "disk.health", "storage", "memory", "network", "vpn", "sensors", "startup",
                                "reclaimable"}));
}

// A check dropped mid-run, as at a quit: the program a drive read waits on
// ends at once rather than at its deadline, the areas after it are not read,
// and nothing is published.
TEST(HealthCheckTest, DroppedMidRunItEndsTheProgramItWaitsOnAndPublishesNothing)
{
    std::atomic<bool> reading = false;
    std::atomic<int> startupReads = 0;
    std::optional<Base::Subprocess::Output> drivesRun{Base::Subprocess::Output{}};
    HealthCheck::Sources sources;
    sources.drives = [&](const QList<Features::Disks::Disk>&, Base::RunStop& stop) {
        reading = true;
        drivesRun = Base::Subprocess::run(QStringLiteral("/bin/sleep"), {QStringLiteral("60")}, 120,
                                          Base::Subprocess::RunOptions{.environment = std::nullopt, .outputCap = Base::Subprocess::defaultOutputCap,
                                                                       .inCallersGroup = false, .stop = &stop});
        return QList<HealthCheck::DriveAnswer>();
    };
    sources.startupItems = [&](Base::RunStop&) {
        ++startupReads;
        return QList<StartupItem>();
    };
    auto check = std::make_unique<HealthCheck>(sources);
    int changes = 0;
    QObject receiver;
    check->watch(&receiver, [&changes] { ++changes; });
    check->run();
    ASSERT_TRUE(eventually([&] { return reading.load(); }));
    check.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(drivesRun) << "the read waited for its program to end by itself";
    EXPECT_EQ(startupReads, 0);
    EXPECT_EQ(changes, 1); // the run's start alone
}
