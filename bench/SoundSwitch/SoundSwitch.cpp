// Switching the output with 20 of an app's streams scaled to one half,
// against a private PulseAudio with two null sinks: the switch and the
// levels brought back onto every stream, until the server lists the new
// default and every stream on it at its level; beside one
// `pactl set-default-sink` process waited for, alternating the same sinks.
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/SoundSwitcher.h"
#include "Features/Sound/StreamVolumes.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Support/Eventually.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/ScopedEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int streamCount = 20;
const QString player = QStringLiteral("org.example.Player");

struct SwitchRig {
    PrivateSoundServer server{"load-module module-null-sink sink_name=zeta_out sink_properties=device.description=Zeta\n"
                              "load-module module-null-sink sink_name=alpha_out "
                              "sink_properties=device.description=alpha\n"};
    ScopedEnvironment environment;
    QTemporaryDir folder;
    std::unique_ptr<Platform::Linux::PulseAudioSoundServer> sound;
    std::unique_ptr<Core::SystemStateRecord> record;
    std::unique_ptr<Features::Sound::StreamVolumes> volumes;
    std::vector<std::unique_ptr<PlayingStream>> streams;
    // How many of them the server listed once they had started: now and then
    // a few never come up, and a switch then never lists every one.
    qsizetype listed = 0;

    SwitchRig()
    {
        if (server.failure())
            return;
        server.becomeTheServerOf(environment);
        sound = std::make_unique<Platform::Linux::PulseAudioSoundServer>(
            std::make_shared<Platform::Linux::PulseAudioConnection>());
        record = std::make_unique<Core::SystemStateRecord>(folder.filePath(QStringLiteral("state.json")));
        volumes = std::make_unique<Features::Sound::StreamVolumes>(*sound, *record);
        for (int i = 0; i < streamCount; ++i)
            streams.push_back(std::make_unique<PlayingStream>(server, player));
        eventually([&] {
            const auto snapshot = sound->read();
            return snapshot && snapshot->streams.size() == streamCount;
        }, 20000);
        Platform::SoundSnapshot snapshot = *sound->read();
        listed = snapshot.streams.size();
        (void)volumes->setLevel(snapshot, player, 0.5f);
    }
    // The server has the default on `uid` and every stream there.
    bool confirms(const QString& uid)
    {
        const auto snapshot = sound->read();
        const Platform::SoundDevice* target = snapshot ? snapshot->output(uid) : nullptr;
        if (!target || snapshot->defaultOutputUid != uid || snapshot->streams.size() != streamCount)
            return false;
        for (const Platform::SoundStream& stream : snapshot->streams)
            if (stream.device != target->id)
                return false;
        return true;
    }
};

SwitchRig& rig()
{
    static SwitchRig made;
    return made;
}

constexpr qint64 confirmWithinMs = 10000;

void SwitchWithTwentyScaledStreams(benchmark::State& state)
{
    if (rig().server.failure()) {
        state.SkipWithError(rig().server.failure());
        return;
    }
    if (rig().listed != streamCount) {
        const std::string reason = "only " + std::to_string(rig().listed) + " of the " + std::to_string(streamCount)
            + " streams came up on the server";
        state.SkipWithError(reason.c_str());
        return;
    }
    for (auto _ : state) {
        const auto target = Features::Sound::SoundSwitcher::cycleNow(*rig().sound, {});
        if (!target) {
            state.SkipWithError("the switch failed");
            return;
        }
        Platform::SoundSnapshot snapshot = *rig().sound->read();
        (void)rig().volumes->setLevel(snapshot, player, 0.5f);
        // A server that never lists the switch whole ends the measure, not the run.
        QElapsedTimer waited;
        waited.start();
        while (!rig().confirms(target->uid)) {
            if (waited.elapsed() > confirmWithinMs) {
                state.SkipWithError("the server did not list the switch within 10 s");
                return;
            }
        }
    }
}
BENCHMARK(SwitchWithTwentyScaledStreams)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void PactlSetDefaultSinkProcess(benchmark::State& state)
{
    if (rig().server.failure()) {
        state.SkipWithError(rig().server.failure());
        return;
    }
    bool alpha = false;
    for (auto _ : state) {
        alpha = !alpha;
        QProcess pactl;
        pactl.setProcessEnvironment(rig().server.clientEnvironment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"),
                                              alpha ? QStringLiteral("alpha_out") : QStringLiteral("zeta_out")});
        pactl.waitForFinished(5000);
    }
}
BENCHMARK(PactlSetDefaultSinkProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
