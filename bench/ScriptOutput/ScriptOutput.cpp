// A script printing 64 KiB on one line (dots, no place to break) with the
// palette's output view on screen: the GUI thread's CPU from the run to the
// last of it shown, beside `xterm -e cat` of the same bytes on the same X
// server (its whole process). Goal: 50 ms of the GUI thread in every run.
// Without a display it starts its own Xvfb and runs itself there.
#include "Features/Palette/UI/ScriptOutputView.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Support/MeasuresInCopy.h"
#include "Support/PairedRuns.h"
#include "Support/VirtualDisplay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

using Shell::ScriptRun;

constexpr qsizetype outputBytes = 65536;
constexpr double limitSeconds = 0.050;

QString scriptOutputBenchWrite(const QTemporaryDir& folder, const QString& name, const QByteArray& contents)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(contents);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Runs this program on its own X server for this measure alone and takes
// its measure line as this run's.
void scriptOutputBenchOnOwnDisplay(benchmark::State& state)
{
    VirtualDisplay display;
    if (!display.isRunning()) {
        state.SkipWithError("Xvfb could not start");
        return;
    }
    Bench::runMeasuresInCopy(state, display.environment(), QStringLiteral("^LongLineOfOutput/"), 600000);
}

void LongLineOfOutput(benchmark::State& state)
{
    if (!Bench::isMeasuringCopy()) {
        scriptOutputBenchOnOwnDisplay(state);
        return;
    }
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString dots = scriptOutputBenchWrite(folder, QStringLiteral("dots.txt"), QByteArray(outputBytes, '.'));
    const Features::Scripts::UserScript script = Features::Scripts::ScriptLibrary::read(scriptOutputBenchWrite(
        folder, QStringLiteral("dots.sh"),
        "#!/bin/sh\nhead -c " + QByteArray::number(outputBytes) + " /dev/zero | tr '\\0' .\n"));
    const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
    Features::Scripts::ScriptPath path{[] { return std::optional<QString>(); }};
    Features::Scripts::ScriptRunner runner(path);
    Features::Palette::ScriptOutputView view(runner);
    view.resize(680, 420);
    view.show();
    QElapsedTimer exposing;
    exposing.start();
    while (!(view.windowHandle() && view.windowHandle()->isExposed()) && exposing.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!view.windowHandle()->isExposed()) {
        state.SkipWithError("the output view did not come on screen");
        return;
    }
    const auto shown = [&] {
        return runner.state() == ScriptRun::State::finished
               && view.output()->document()->characterCount() > outputBytes;
    };
    const auto ours = [&] {
        runner.dismiss();
        QCoreApplication::processEvents();
        const double threadBefore = Bench::threadCpuSeconds();
        const double processBefore = Bench::processCpuSeconds();
        runner.run(script, {});
        // Blocks between events, so that waiting costs the thread nothing.
        QTimer guard;
        guard.start(60000);
        while (!shown() && guard.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Whatever the last output brought to paint.
        QCoreApplication::processEvents();
        return Bench::RunCost{Bench::threadCpuSeconds() - threadBefore, Bench::processCpuSeconds() - processBefore};
    };
    const auto anchor = [&]() -> std::optional<Bench::RunCost> {
        if (xterm.isEmpty())
            return std::nullopt;
        return Bench::timeProgram(xterm, {QStringLiteral("-e"), QStringLiteral("cat"), dots});
    };
    Bench::Pairs pairs;
    for (auto _ : state) {
        (void)ours();
        (void)anchor();
        pairs = Bench::runPairs(ours, anchor);
    }
    Bench::reportWithinLimit("A script's 64 KiB line in the palette, GUI thread CPU", "xterm -e cat (whole process)",
                             pairs, limitSeconds, "GUI thread <= 50 ms in every run", Bench::cacheState(false), true);
}
BENCHMARK(LongLineOfOutput)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
