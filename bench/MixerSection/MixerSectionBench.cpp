// The panel's volume mixer on a private PulseAudio with 20 pacat streams.
// One app's slider dragged through 100 values: each value to the server's
// confirmed stream volume, beside `pactl set-sink-input-volume` run as a
// process for the same kind of change (each confirmed the same way), in
// turns. Then a minute with the section open and the streams playing: this
// process's CPU beside pavucontrol's showing the same server for a minute
// on the same display. Run under xvfb-run.
#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Defaults.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/UI/VolumeMixerSection.h"
#include "Features/Sound/VolumeMixerService.h"
#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseAudioSoundServer.h"
#include "Support/Eventually.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PairedRuns.h"
#include "Support/PlayingStream.h"
#include "Support/PrivateSoundServer.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <memory>
#include <string>

namespace {

constexpr int streamCount = 20;
constexpr int dragValues = 100;
const std::string sliderMeasure = "MixerSection slider value to the server's confirmed stream volume (20 streams, 100 values)";

QString benchApp(int index)
{
    return QStringLiteral("org.example.MixerBench%1").arg(index, 2, 10, QLatin1Char('0'));
}

// No default output to show a level for: the bench is about the apps.
class NoOutputs : public Platform::AudioOutputDevices {
public:
    std::optional<quint32> defaultOutputDevice() override { return std::nullopt; }
    QList<Platform::AudioOutputDevice> current() override { return {}; }
    bool isVolumeSettable(quint32) override { return false; }
    std::optional<float> volume(quint32) override { return std::nullopt; }
    bool setVolume(float, quint32) override { return false; }
    bool setDefaultOutputDevice(quint32) override { return false; }
};

double childCpu(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

struct MixerBenchRig {
    Core::SharedTick tick;
    PrivateSoundServer server{"load-module module-null-sink sink_name=bench_a sink_properties=device.description=A\n"
                              "load-module module-null-sink sink_name=bench_b sink_properties=device.description=B\n"
                              "set-default-sink bench_a\n"};
    ScopedEnvironment environment;
    QTemporaryDir folder;
    std::unique_ptr<Platform::Linux::PulseAudioSoundServer> sound;
    MemoryUserDefaults store;
    Core::Defaults defaults{store};
    Features::Sound::SoundSettings settings{defaults};
    std::unique_ptr<Core::SystemStateRecord> record;
    NoOutputs outputs;
    std::vector<std::unique_ptr<PlayingStream>> streams;
    std::unique_ptr<Features::Sound::VolumeMixerService> mixer;
    std::unique_ptr<Features::Sound::VolumeMixerSection> view;

    // Made once: a start that failed leaves no section, so that the next
    // bench finds it failed rather than half made.
    bool ready()
    {
        if (!sound && !server.failure())
            start();
        return view != nullptr;
    }

    // Whether the rig stands; if not, the bench is skipped and its measure
    // left missed with the cause.
    bool readyFor(benchmark::State& state, const std::string& measure)
    {
        if (ready())
            return true;
        const char* failure = server.failure() ? server.failure() : "the mixer listed no streams";
        state.SkipWithError(failure);
        Bench::addLine("MEASURE " + measure + " | " + failure + " | MISSED");
        return false;
    }

    void start()
    {
        server.becomeTheServerOf(environment);
        sound = std::make_unique<Platform::Linux::PulseAudioSoundServer>(
            std::make_shared<Platform::Linux::PulseAudioConnection>());
        record = std::make_unique<Core::SystemStateRecord>(folder.filePath(QStringLiteral("state.json")));
        for (int i = 0; i < streamCount; ++i)
            streams.push_back(std::make_unique<PlayingStream>(server, benchApp(i)));
        mixer = std::make_unique<Features::Sound::VolumeMixerService>(tick, *sound, settings, *record,
                                                                      Features::Sound::VolumeMixerService::Owners{});
        // The launcher's interval while the section is shown.
        mixer->start(2.0);
        if (!eventually([&] { return mixer->apps().size() == streamCount; }, 10000))
            return;
        view = std::make_unique<Features::Sound::VolumeMixerSection>(*mixer, outputs);
        view->resize(360, 1800);
        view->show();
        QCoreApplication::processEvents();
    }

    // The first channel of that app's stream, as the server has it now.
    std::optional<quint32> volumeOf(const QString& app, quint32* index = nullptr)
    {
        const std::optional<Platform::SoundSnapshot> snapshot = sound->read();
        if (!snapshot)
            return std::nullopt;
        for (const Platform::SoundStream& stream : snapshot->streams)
            if (stream.applicationId == app) {
                if (index)
                    *index = stream.index;
                return stream.channelVolumes.value(0);
            }
        return std::nullopt;
    }

    UI::PanelLevelSlider* slider(const QString& app)
    {
        for (QWidget* block : view->findChildren<QWidget*>(QStringLiteral("appBlock")))
            if (block->accessibleName() == app && !block->isHidden())
                return block->findChild<UI::PanelLevelSlider*>(QStringLiteral("appSlider"));
        return nullptr;
    }

    // Waits until the server reads other than `before` for the app, two
    // seconds at most.
    void confirmChanged(const QString& app, quint32 before)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 2000) {
            QCoreApplication::processEvents();
            if (volumeOf(app).value_or(before) != before)
                return;
        }
    }
};

MixerBenchRig& rig()
{
    static MixerBenchRig made;
    static const bool tidied = [] {
        // Widgets go while the application still exists; the server with the rig.
        qAddPostRoutine([] {
            made.view.reset();
            made.mixer.reset();
            made.streams.clear();
        });
        return true;
    }();
    (void)tidied;
    return made;
}

void DragOneAppSliderThroughAHundredValues(benchmark::State& state)
{
    if (!rig().readyFor(state, sliderMeasure))
        return;
    const QString dragged = benchApp(0);
    const QString other = benchApp(1);
    UI::PanelLevelSlider* slider = rig().slider(dragged);
    quint32 otherIndex = 0;
    rig().volumeOf(other, &otherIndex);
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    const QProcessEnvironment environment = rig().server.clientEnvironment();
    for (const QString& name : environment.keys())
        qputenv(name.toLocal8Bit(), environment.value(name).toLocal8Bit());
    int step = 0;
    for (auto _ : state) {
        const auto ours = [&] {
            // 0.300 … 0.894: every value a change, none near 1, which snaps to 1.
            const double value = 0.3 + 0.006 * double(step % dragValues);
            const quint32 before = rig().volumeOf(dragged).value_or(0);
            return Bench::timeInProcess([&] {
                slider->edit(value);
                rig().confirmChanged(dragged, before);
            });
        };
        const auto anchor = [&]() -> std::optional<Bench::RunCost> {
            const int percent = 30 + (step % dragValues) * 7 / 10;
            const quint32 before = rig().volumeOf(other).value_or(0);
            const std::optional<Bench::RunCost> run = Bench::timeProgram(
                pactl, {QStringLiteral("set-sink-input-volume"), QString::number(otherIndex),
                                          QString::number(percent == int(before * 100 / 65536) ? percent + 1 : percent) + u'%'});
            if (!run)
                return run;
            const Bench::RunCost confirm = Bench::timeInProcess([&] { rig().confirmChanged(other, before); });
            return Bench::RunCost{run->wallSeconds + confirm.wallSeconds, run->cpuSeconds + confirm.cpuSeconds};
        };
        const Bench::Pairs pairs = Bench::runPairs(
            [&] {
                ++step;
                return ours();
            },
            anchor, dragValues);
        Bench::reportPairs(sliderMeasure, "pactl set-sink-input-volume", pairs,
                           {1.0, std::nullopt, "median ≤ pactl set-sink-input-volume"}, Bench::cacheState(false));
    }
}
BENCHMARK(DragOneAppSliderThroughAHundredValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void AMinuteOpenBesidePavucontrol(benchmark::State& state)
{
    const int seconds = qEnvironmentVariableIntValue("TESSARY_MIXER_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("TESSARY_MIXER_BENCH_SECONDS")
                            : 60;
    const std::string measure = "MixerSection CPU over " + std::to_string(seconds) + " s open, 20 streams playing";
    if (!rig().readyFor(state, measure))
        return;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("run under xvfb-run: pavucontrol needs the same display");
        return;
    }
    for (auto _ : state) {
        // Ours: the section open while the streams play and the mixer follows them.
        const Bench::RunCost ours = Bench::timeInProcess([&] {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < seconds * 1000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
                QThread::msleep(5);
            }
        });
        rig().view->hide();
        QProcess pavucontrol;
        pavucontrol.setProcessEnvironment(rig().server.clientEnvironment());
        pavucontrol.setStandardOutputFile(QProcess::nullDevice());
        pavucontrol.setStandardErrorFile(QProcess::nullDevice());
        // Its Playback tab, which lists the streams.
        pavucontrol.start(QStringLiteral("pavucontrol"), {QStringLiteral("--tab=1")});
        if (!pavucontrol.waitForStarted()) {
            state.SkipWithError("pavucontrol is not installed");
            return;
        }
        QThread::sleep(3);
        const double before = childCpu(pavucontrol.processId());
        QThread::sleep(unsigned(seconds));
        const double theirs = childCpu(pavucontrol.processId()) - before;
        pavucontrol.terminate();
        pavucontrol.waitForFinished(3000);
        const bool held = ours.cpuSeconds <= theirs;
        Bench::addLine("MEASURE " + measure + " | ours "
                       + Bench::duration(ours.cpuSeconds) + " | pavucontrol " + Bench::duration(theirs)
                       + " | ratio " + Bench::formatted("%.3f", theirs > 0 ? ours.cpuSeconds / theirs : 0)
                       + " | goal ≤ pavucontrol | " + (held ? "HELD" : "MISSED") + " | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
        rig().view->show();
    }
}
BENCHMARK(AMinuteOpenBesidePavucontrol)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
