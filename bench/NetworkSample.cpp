// One counter sample of the primary interface in process (the default route
// from /proc/net/route, then the interface's two sysfs counters) next to
// running `ip -s link` for the same figures: the monitor samples every second.
#include "Base/Process/Subprocess.h"
#include "Platform/Network/Interfaces/LinuxNetworkInterfaces.h"
#include "Platform/Network/Interfaces/LinuxNetworkRoutes.h"

#include <QStandardPaths>

#include <benchmark/benchmark.h>

static void NetworkSampleInProcess(benchmark::State& state)
{
    Platform::Linux::LinuxNetworkRoutes routes;
    Platform::Linux::LinuxNetworkInterfaces interfaces;
    for (auto _ : state) {
        const auto route = routes.defaultRoute();
        auto counters = interfaces.counters(route ? route->interfaceName : QStringLiteral("lo"));
        benchmark::DoNotOptimize(counters);
    }
}
BENCHMARK(NetworkSampleInProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void IpLinkStatisticsProcess(benchmark::State& state)
{
    const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    if (ip.isEmpty()) {
        state.SkipWithError("ip is not installed");
        return;
    }
    for (auto _ : state) {
        auto output = Base::Subprocess::run(ip, {QStringLiteral("-s"), QStringLiteral("link")}, 5);
        benchmark::DoNotOptimize(output);
    }
}
BENCHMARK(IpLinkStatisticsProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();
