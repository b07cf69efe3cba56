// A thousand Notify calls from a client on a private session bus with a
// stand-in server: how long from each call to its entry in the mirror's
// published list (p50, p99), what the mirror's own threads spent on them
// beside dbus-monitor given the same rule and printing the same calls, and
// how often the monitor thread woke while the bus was quiet.
#include "Features/Notifications/NotificationMirrorService.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/Notifications/BusNotificationMonitor.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Support/Eventually.h"
#include "Support/PrivateBus.h"
#include "Support/StandInNotificationServer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>
#include <systemd/sd-bus.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int callCount = 1000;
// Spaced so that a 0.15 s batch stays under the list's 50 entries.
constexpr auto callSpacing = std::chrono::milliseconds(4);

// utime + stime of a /proc stat file, in clock ticks.
long long cpuTicks(const QString& statFile)
{
    QFile file(statFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// The threads of this process named for the mirror (the monitor's and the
// batches' queue): their CPU ticks and voluntary switches, summed.
std::pair<long long, long long> mirrorThreads()
{
    long long ticks = 0;
    long long wakes = 0;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("com.tessary.app"))
            continue;
        ticks += cpuTicks(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:"))
                    wakes += line.mid(24).trimmed().toLongLong();
            }
        }
    }
    return {ticks, wakes};
}

void sendCalls(const QString& address, std::vector<Clock::time_point>& sentAt)
{
    sd_bus* bus = nullptr;
    sd_bus_new(&bus);
    sd_bus_set_address(bus, address.toUtf8().constData());
    sd_bus_set_bus_client(bus, 1);
    if (sd_bus_start(bus) < 0)
        return;
    for (int i = 0; i < callCount; ++i) {
        const QByteArray summary = "Call " + QByteArray::number(i);
        sentAt[size_t(i)] = Clock::now();
        sd_bus_message* reply = nullptr;
        sd_bus_call_method(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                           "org.freedesktop.Notifications", "Notify", nullptr, &reply, "susssasa{sv}i", "Bench", 0u,
                           "", summary.constData(), "<b>Body</b> &amp; more", 0, 0, -1);
        sd_bus_message_unref(reply);
        std::this_thread::sleep_for(callSpacing);
    }
    sd_bus_flush_close_unref(bus);
}

} // namespace

static void NotifyCallToPublishedEntry(benchmark::State& state)
{
    PrivateBus bus;
    const QString dbusMonitor = QStandardPaths::findExecutable(QStringLiteral("dbus-monitor"));
    if (bus.address().isEmpty() || dbusMonitor.isEmpty()) {
        state.SkipWithError("needs dbus-daemon and dbus-monitor");
        return;
    }
    StandInNotificationServer server(bus.address());
    Platform::Backends& platform = Platform::Backends::current();
    Platform::Linux::BusNotificationMonitor monitor(bus.address());
    Features::Notifications::NotificationMirrorService mirror(
        {monitor, platform.applications().catalogue(), platform.applications().runningApplications(),
         platform.desktop().frontmostApplication()});
    mirror.start();
    eventually([&] { return !mirror.isPriming(); }, 5000);

    QProcess anchor;
    anchor.setStandardOutputFile(QStringLiteral("/dev/null"));
    anchor.start(dbusMonitor, {QStringLiteral("--address"), bus.address(),
                               QString::fromLatin1(Platform::Linux::BusNotificationMonitor::matchRule())});
    anchor.waitForStarted(5000);
    eventually([] { return false; }, 300);

    std::vector<Clock::time_point> sentAt(callCount);
    std::vector<double> latencies;
    QHash<QString, bool> seen;
    QObject::connect(&mirror, &Features::Notifications::NotificationMirrorService::entriesChanged, [&] {
        const Clock::time_point now = Clock::now();
        for (const auto& entry : mirror.entries()) {
            if (seen.contains(entry.title))
                continue;
            seen.insert(entry.title, true);
            const int index = entry.title.mid(5).toInt();
            latencies.push_back(std::chrono::duration<double>(now - sentAt[size_t(index)]).count());
        }
    });

    for (auto _ : state) {
        const long long ourBefore = mirrorThreads().first;
        const long long anchorBefore = cpuTicks(QStringLiteral("/proc/%1/stat").arg(anchor.processId()));
        const auto started = Clock::now();
        std::atomic<bool> done = false;
        std::thread client([&] {
            sendCalls(bus.address(), sentAt);
            done = true;
        });
        eventually([&] { return done.load() && int(latencies.size()) >= callCount; }, 60000);
        client.join();
        eventually([] { return false; }, 300);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        state.counters["mirror_cpu_ms"] = double(mirrorThreads().first - ourBefore) * 1000.0 / double(ticksPerSecond);
        state.counters["dbus_monitor_cpu_ms"] =
            double(cpuTicks(QStringLiteral("/proc/%1/stat").arg(anchor.processId())) - anchorBefore) * 1000.0
            / double(ticksPerSecond);

        // Quiet bus, mirror on: the monitor thread should not wake at all.
        const long long wakesBefore = mirrorThreads().second;
        eventually([] { return false; }, 2000);
        state.counters["idle_wakes_2s"] = double(mirrorThreads().second - wakesBefore);
    }
    std::sort(latencies.begin(), latencies.end());
    state.counters["recorded"] = double(latencies.size());
    if (!latencies.empty()) {
        state.counters["p50_ms"] = latencies[latencies.size() / 2] * 1000.0;
        state.counters["p99_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)] * 1000.0;
    }
    anchor.kill();
    anchor.waitForFinished(3000);
    mirror.stop();
}
BENCHMARK(NotifyCallToPublishedEntry)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
