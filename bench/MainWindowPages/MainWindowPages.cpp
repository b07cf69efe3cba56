// The main window's memory: the whole application composed on the installed
// backends (settings in memory, an empty home), each page opened once, the
// window closed, then each page opened again. Goals: within 10 s of closing,
// RSS is back within 5 MiB of what it was before the first page; opening
// the pages again raises it no more than opening them first did.
// Without a display it starts its own Xvfb and runs itself there.
// SMAPS_OUT=FILE keeps /proc/self/smaps before the first page (FILE.before),
// once the window has been closed 10 s (FILE.closed) and after the pages
// opened again (FILE.again), to see which mappings hold what stays.
#include "App/Composition.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Support/PaletteAlone.h"
#include "Support/MeasuresInCopy.h"
#include "Support/PairedRuns.h"
#include "Support/VirtualDisplay.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;
constexpr double closedWithinMiB = 5;
constexpr qint64 closedWithinMs = 10000;
// Long enough for a page's first figures to come in from its threads.
constexpr qint64 pageSettlesMs = 1500;

// As the page tables have it: the status file's VmRSS is the kernel's
// per-CPU running count, which on a machine of many cores can be off by
// more than a MiB.
double residentMiB()
{
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// What the allocator holds: in use by live objects, and free but kept.
std::string heapFigures()
{
    const struct mallinfo2 heap = mallinfo2();
    return "heap in use " + Bench::formatted("%.1f", double(heap.uordblks + heap.hblkhd) / mebibyte) + " MiB, free in it "
           + Bench::formatted("%.1f", double(heap.fordblks) / mebibyte) + " MiB";
}

// Copied through a buffer on the stack: reading the whole file into the heap
// would leave a freed block of a MiB or more there, which raises the
// allocator's threshold for mapping blocks of their own, and so changes
// where the pages' blocks go.
void keepMappings(const char* moment)
{
    const QByteArray out = qgetenv("SMAPS_OUT");
    if (out.isEmpty())
        return;
    const int smaps = open("/proc/self/smaps", O_RDONLY | O_CLOEXEC);
    const int kept = open((out + '.' + moment).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[16384];
    ssize_t read = 0;
    while (smaps >= 0 && kept >= 0 && (read = ::read(smaps, buffer, sizeof buffer)) > 0) {
        if (::write(kept, buffer, size_t(read)) != read)
            break;
    }
    if (smaps >= 0)
        close(smaps);
    if (kept >= 0)
        close(kept);
}

void runEventsFor(qint64 milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Every page this build has, each shown once in the open window.
int openEachPage(App::Composition& composition)
{
    int opened = 0;
    for (Shell::MainDestination destination : Shell::MainDestinations::all()) {
        if (!composition.contributions().page(destination))
            continue;
        composition.mainWindow().show(destination);
        runEventsFor(pageSettlesMs);
        ++opened;
    }
    return opened;
}

void mainWindowPagesOnOwnDisplay(benchmark::State& state)
{
    VirtualDisplay display;
    QTemporaryDir home;
    if (!display.isRunning() || !home.isValid()) {
        state.SkipWithError("Xvfb could not start");
        return;
    }
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TESSARY_HOME"), home.path());
    if (qEnvironmentVariableIsSet("SMAPS_OUT"))
        environment.insert(QStringLiteral("SMAPS_OUT"), qEnvironmentVariable("SMAPS_OUT"));
    Bench::runMeasuresInCopy(state, environment, QStringLiteral("^PagesGiveBackTheirMemory/"), 900000);
}

void PagesGiveBackTheirMemory(benchmark::State& state)
{
    if (!Bench::isMeasuringCopy()) {
        mainWindowPagesOnOwnDisplay(state);
        return;
    }
    for (auto _ : state) {
        MemorySettingsBackends backends{Platform::Backends::current()};
        App::Composition composition{backends};
        // As the application does once its launch has settled.
        runEventsFor(3000);
        composition.environment().releaseLaunchCode();
        // What idle runs maps its pages back meanwhile: the idle app's RSS.
        runEventsFor(closedWithinMs);
        const double before = residentMiB();
        keepMappings("before");
        const std::string heapBefore = heapFigures();
        const int pages = openEachPage(composition);
        const double opened = residentMiB();

        composition.mainWindow().window()->close();
        QElapsedTimer sinceClose;
        sinceClose.start();
        double closed = residentMiB();
        while (closed > before + closedWithinMiB && sinceClose.elapsed() < closedWithinMs) {
            runEventsFor(100);
            closed = residentMiB();
        }
        const double closedAfter = sinceClose.elapsed() / 1000.0;
        // What is left once the window has been closed a while.
        runEventsFor(std::max<qint64>(0, closedWithinMs - sinceClose.elapsed()));
        const double settled = residentMiB();
        keepMappings("closed");
        const std::string heapClosed = heapFigures();

        openEachPage(composition);
        const double reopened = residentMiB();
        keepMappings("again");
        composition.mainWindow().window()->close();
        runEventsFor(closedWithinMs);

        const double firstRise = opened - before;
        const double againRise = reopened - settled;
        const bool held = closed <= before + closedWithinMiB && againRise <= firstRise;
        Bench::addLine("MEASURE main window's " + std::to_string(pages) + " pages, memory | RSS before "
                       + Bench::formatted("%.1f", before) + " MiB, each page opened " + Bench::formatted("%.1f", opened)
                       + " MiB, closed " + Bench::formatted("%.1f", closed) + " MiB after "
                       + Bench::formatted("%.1f", closedAfter) + " s (" + Bench::formatted("%.1f", settled)
                       + " MiB at 10 s) | opened again +" + Bench::formatted("%.1f", againRise) + " MiB (first +"
                       + Bench::formatted("%.1f", firstRise) + " MiB) | before: " + heapBefore + "; closed: " + heapClosed
                       + " | goal closed within 5 MiB of before within 10 s,"
                       + " opening again no more than the first | " + (held ? "HELD" : "MISSED") + " | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
        state.counters["before_MiB"] = before;
        state.counters["opened_MiB"] = opened;
        state.counters["closed_MiB"] = closed;
    }
}
BENCHMARK(PagesGiveBackTheirMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
