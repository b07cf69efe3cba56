// What the alert sampler costs a computer that is otherwise idle: five
// minutes of this process with the sampler stopped (the anchor), then five
// with it sampling every 15 s over this machine's own battery, volumes and
// memory readers, as the tray does. CPU is utime + stime of every thread
// from /proc/self/stat; the difference is given as a share of one core.
// ALERT_IDLE_SECONDS shortens each half for a quick look.
#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Features/Alerts/AccessoryAlertFeed.h"
#include "Features/Alerts/AlertCoordinator.h"
#include "Features/Alerts/AlertService.h"
#include "Features/Battery/BatteryReading.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Bluetooth/BluetoothDevice.h"
#include "Features/Disks/VolumeReader.h"
#include "Core/Readings/Sensors/SensorReading.h"
#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"
#include "Platform/Devices/BluetoothAccessories.h"
#include "Platform/Devices/SysfsPowerSupplies.h"
#include "Platform/Hardware/ProcSystemStatistics.h"
#include "Platform/Storage/LinuxMountedVolumes.h"
#include "Support/MemoryUserDefaults.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>

namespace {

double processCPUSeconds()
{
    QFile file(QStringLiteral("/proc/self/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

double idleSecondsPerHalf()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ALERT_IDLE_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 300;
}

double monotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the event loop for `seconds`; the CPU seconds the process spent.
double idleFor(double seconds)
{
    const double before = processCPUSeconds();
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(qint64(seconds * 1000)), &loop, &QEventLoop::quit);
    loop.exec();
    return processCPUSeconds() - before;
}

// No accessory comes or goes here; the sampler's feed asks for none while
// the Bluetooth service is stopped beside it.
class NoAccessories : public Platform::BluetoothAccessories {
public:
    QList<QVariantMap> connected() const override { return {}; }
    bool watch() override { return false; }
    void unwatch() override {}
};

} // namespace

static void AlertIdle(benchmark::State& state)
{
    MemoryUserDefaults store;
    Core::Defaults defaults{store};
    // No server on this address: crossings are counted, nothing is posted.
    Platform::Linux::FreedesktopNotifier notifier{QStringLiteral("unix:path=/nonexistent/tessary-bench-bus")};
    Features::Alerts::AlertService alerts{defaults.rules(), notifier, monotonicSeconds};
    Platform::Linux::SysfsPowerSupplies supplies;
    Platform::Linux::LinuxMountedVolumes volumes;
    Platform::Linux::ProcSystemStatistics statistics;
    NoAccessories accessories;
    Core::SharedTick tick;
    Features::Bluetooth::BluetoothBatteryService bluetooth{tick, accessories, QString()};
    Features::Alerts::AccessoryAlertFeed feed{alerts, bluetooth,
                                              [] { return QList<Features::Bluetooth::BluetoothDevice>(); }};
    Features::Alerts::AlertCoordinator coordinator{
        tick, alerts, feed,
        Features::Alerts::AlertCoordinator::Sources{
            [&supplies]() -> std::optional<Features::Alerts::AlertSampleReadings::Battery> {
                const auto info = Features::Battery::BatteryReading::read(supplies);
                if (!info)
                    return std::nullopt;
                return Features::Alerts::AlertSampleReadings::Battery{
                    double(info->percentage), info->powerSource == Features::Battery::BatteryInfo::PowerSource::adapter};
            },
            [&volumes] { return Features::Disks::VolumeReader::disksFrom(volumes.current()); },
            [] { return std::optional<double>(); }, // the system monitor is not running while idle
            [&statistics]() -> std::optional<int> {
                const auto memory = statistics.memory();
                return memory ? std::optional(int(memory->pressure)) : std::nullopt;
            },
            [] { return QList<Core::SensorReading>(); },
            monotonicSeconds,
        }};
    const double seconds = idleSecondsPerHalf();
    for (auto _ : state) {
        const double off = idleFor(seconds);
        coordinator.start(15);
        const double on = idleFor(seconds);
        coordinator.stop();
        state.SetIterationTime(2 * seconds);
        state.counters["off_cpu_pct"] = off / seconds * 100;
        state.counters["on_cpu_pct"] = on / seconds * 100;
        state.counters["difference_pct_of_core"] = (on - off) / seconds * 100;
        state.counters["passes"] = double(qint64(seconds / 15));
    }
}
BENCHMARK(AlertIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
