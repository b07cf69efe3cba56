// 1,000 volume changes from another client of a private PulseAudio (one
// pactl process running a list of commands): how many updates the watching
// sound server publishes (at most one a frame, 16.7 ms) and the CPU this
// process spends meanwhile, beside the CPU of `pactl subscribe` hearing the
// same flood.
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/ScopedEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int floodSize = 1000;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double childCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    // utime and stime are the 12th and 13th fields after the command.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

struct FloodRig {
    PrivateSoundServer server{"load-module module-null-sink sink_name=flood_out\n"};
    ScopedEnvironment environment;
    QTemporaryDir folder;

    FloodRig()
    {
        if (!server.failure())
            server.becomeTheServerOf(environment);
    }
    // Runs the flood from another client; gives its wall time.
    qint64 flood()
    {
        QProcess shell;
        shell.setProcessEnvironment(server.clientEnvironment());
        QByteArray script;
        for (int i = 0; i < floodSize; ++i)
            script += "pactl set-sink-volume flood_out " + QByteArray::number(20 + i % 60) + "%\n";
        QElapsedTimer clock;
        clock.start();
        shell.start(QStringLiteral("sh"), {});
        shell.write(script);
        shell.closeWriteChannel();
        while (!shell.waitForFinished(5))
            QCoreApplication::processEvents();
        return clock.elapsed();
    }
};

FloodRig& rig()
{
    static FloodRig made;
    return made;
}

void WatchingSoundServerOnAThousandEvents(benchmark::State& state)
{
    if (rig().server.failure()) {
        state.SkipWithError(rig().server.failure());
        return;
    }
    Platform::Linux::PulseAudioSoundServer sound(std::make_shared<Platform::Linux::PulseAudioConnection>());
    sound.watch();
    int published = 0;
    QObject::connect(&sound, &Platform::SoundServer::changed, [&] { ++published; });
    eventually([&] { return sound.read().has_value(); });
    for (auto _ : state) {
        published = 0;
        const double cpuBefore = processCpuSeconds();
        const qint64 wall = rig().flood();
        eventually([] { return false; }, 50);
        state.counters["cpu_ms"] = (processCpuSeconds() - cpuBefore) * 1000;
        state.counters["updates"] = published;
        state.counters["frames"] = double(wall + 50) / 16.7;
    }
}
BENCHMARK(WatchingSoundServerOnAThousandEvents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void PactlSubscribeOnAThousandEvents(benchmark::State& state)
{
    if (rig().server.failure()) {
        state.SkipWithError(rig().server.failure());
        return;
    }
    for (auto _ : state) {
        QProcess subscribe;
        subscribe.setProcessEnvironment(rig().server.clientEnvironment());
        subscribe.setStandardOutputFile(QProcess::nullDevice());
        subscribe.start(QStringLiteral("pactl"), {QStringLiteral("subscribe")});
        subscribe.waitForStarted();
        QThread::msleep(100);
        const double before = childCpuSeconds(subscribe.processId());
        rig().flood();
        QThread::msleep(50);
        state.counters["cpu_ms"] = (childCpuSeconds(subscribe.processId()) - before) * 1000;
        subscribe.kill();
        subscribe.waitForFinished();
    }
}
BENCHMARK(PactlSubscribeOnAThousandEvents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
