// What's New reads its notes once per launch and per request: decoding and
// selecting from a 1 MB file of 500 releases should cost no more than jq
// counting its releases. The welcome's permissions step is read again once a
// second while it shows: 60 s of it should cost at most 1 % of one core
// over 60 s of the same window idle on another step.
#include "Core/Settings/Defaults.h"
#include "Features/Welcome/UI/WelcomeView.h"
#include "Features/WhatsNew/ReleaseNotesFile.h"
#include "Features/WhatsNew/WhatsNewGate.h"
#include "Platform/Backends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelSectionStore.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PairedRuns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace Features::WhatsNew;

const QString& notesPath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("WhatsNew.json"));
        QJsonArray releases;
        for (int build = 1; build <= 500; ++build) {
            QJsonArray entries;
            for (int entry = 0; entry < 9; ++entry)
                entries.append(QJsonObject{
                    {"title", QStringLiteral("Change %1 of build %2").arg(entry).arg(build)},
                    {"sentence", QStringLiteral("A sentence that explains what changed and why it matters to the "
                                                "person, long enough to be like the real ones. %1")
                                     .arg(QString(80, u'x'))},
                    {"feature", entry % 3 ? QStringLiteral("system") : QStringLiteral("ssh")}});
            releases.append(QJsonObject{{"version", QStringLiteral("1.%1").arg(build)}, {"build", build},
                                        {"entries", entries}});
        }
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(QJsonDocument(QJsonObject{{"releases", releases}}).toJson(QJsonDocument::Compact));
        return file;
    }();
    return path;
}

double cpuWhileShown(Features::Welcome::WelcomeView& view, int steps, int seconds)
{
    view.show();
    for (int step = 0; step < steps; ++step)
        view.pressPrimary();
    QCoreApplication::processEvents();
    const double before = Bench::processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double spent = Bench::processCpuSeconds() - before;
    view.hide();
    return spent;
}

} // namespace

static void ReleaseNotesBesideJq(benchmark::State& state)
{
    const QString path = notesPath();
    bool selected = true;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            const std::optional<ReleaseNotesFile> file = ReleaseNotesFile::load(path);
            if (!file) {
                selected = false;
                return;
            }
            const QList<ReleaseNotes> releases = WhatsNewGate::releases(*file, 500, 480);
            QList<ReleaseNoteEntry> entries;
            for (const ReleaseNotes& release : releases)
                entries.append(release.entries);
            selected = selected && releases.size() == 20
                       && !WhatsNewGate::visible(entries, {"system"}, {"system", "ssh"}).isEmpty();
        });
    };
    const auto jq = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral(".releases | length"), path});
    };
    ours();
    jq();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq);
    if (!selected) {
        state.SkipWithError("the notes did not decode");
        return;
    }
    Bench::reportPairs("Release notes decoded and selected (1 MB, 500 releases)", "jq", pairs,
                       {1.0, std::nullopt, "time <= jq '.releases | length'"}, "warm");
}
BENCHMARK(ReleaseNotesBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void PermissionsStepIdleCost(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a display");
        return;
    }
    const int seconds = qEnvironmentVariableIntValue("WELCOME_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("WELCOME_BENCH_SECONDS")
                            : 60;
    MemoryUserDefaults settings;
    Core::Defaults defaults(settings);
    Shell::Contributions contributions;
    Shell::PanelSectionAvailability availability(defaults, contributions);
    Shell::MainPanelModel model(availability);
    Shell::PanelSectionStore store(defaults, model);
    Shell::PanelSettingsModel sections(defaults, model, store, [] {});
    Shell::PresetModel presets(sections, contributions);
    Features::Welcome::WelcomeView view(
        {sections, presets, Platform::Backends::current().permissions().permissionProbe()}, {});
    double idle = 0;
    double shown = 0;
    for (auto _ : state) {
        view.pick(std::nullopt);
        idle = cpuWhileShown(view, 0, seconds);
        shown = cpuWhileShown(view, 3, seconds);
    }
    const double extra = (shown - idle) / seconds;
    Bench::reportFigure("Welcome permissions step shown for " + std::to_string(seconds) + " s: extra CPU per second over idle",
                        std::max(0.0, extra), shown, 0.01,
                        "idle " + Bench::duration(idle) + " CPU, step 3 " + Bench::duration(shown) + " CPU",
                        "<= 10 ms a second (1 % of one core)", "warm");
}
BENCHMARK(PermissionsStepIdleCost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
