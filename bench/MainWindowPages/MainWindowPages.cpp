// The main window's memory as the system counts it: anonymous and shared
// memory (what only the process's letting go gives back), with RSS and the
// file pages in it beside. The whole application is composed on the
// installed backends (settings in memory, an empty home).
// - Each page opened once, the window closed, then each page opened again.
//   Goals: within 10 s of closing, anonymous and shared memory is back
//   within 5 MiB of what it was before the first page; opening the pages
//   again raises it no more than opening them first did.
// - One page opened and the window closed 50 times. Goal: 10 s after the
//   last close, at most 1 MiB above where it was 10 s after the first.
// Beside each, in the same run, a bare Qt program does the same with a
// window of as many widgets, deleted after its close with its caches
// emptied and the heap trimmed as the application does: what a Qt program
// keeps of such a window anyway.
// The rise of each is also split by the kind of mapping that holds it
// (main heap, thread heaps, stacks, other anonymous mappings, libraries'
// written pages, shared memory), ours beside the bare program's.
// What stays once the window has gone is none of its widgets: blocks of
// Qt's process-wide state that the pages filled first (the icon themes'
// indexes and the icon and image plugins' state; the font and MIME
// databases; the raster engine's gradient tables; the accessibility table),
// some 1.2 MiB with the features' kept state; the heap's pages that hold
// them among freed blocks, which no trim can give back (the pages they pin
// hold three times their bytes); the thread heaps' share; and the written
// pages of the image-format and icon plugins the pages loaded, which stay
// loaded.
// Without a display it starts its own Xvfb and runs itself there.
// SMAPS_OUT=FILE keeps /proc/self/smaps before the first page (FILE.before),
// once the window has been closed 10 s (FILE.closed) and after the pages
// opened again (FILE.again), to see which mappings hold what stays.
#include "App/Composition.h"
#include "Platform/Backends.h"
#include "Platform/System/HeapMemory.h"
#include "Platform/System/SystemBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Support/MeasuresInCopy.h"
#include "Support/PaletteAlone.h"
#include "Support/PairedRuns.h"
#include "Support/ProcessMemory.h"
#include "Support/VirtualDisplay.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmapCache>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;
constexpr double closedWithinMiB = 5;
constexpr qint64 closedWithinMs = 10000;
// Long enough for a page's first figures to come in from its threads.
constexpr qint64 pageSettlesMs = 1500;
// The window goes, and the heap is trimmed, 2 s after it closes, and again at 8 s.
constexpr qint64 windowGoesMs = 2000;
constexpr qint64 trimmedAgainMs = 8000;
constexpr int cycles = 50;
constexpr double cyclesGrowAtMostMiB = 1;
// In the bare program's copy: the widgets of each page of ours, in order.
constexpr char barePagesVariable[] = "TESSARY_BENCH_BARE_PAGES";
// In the bare program's copy: the widgets of the one page opened again and again.
constexpr char bareCyclesVariable[] = "TESSARY_BENCH_BARE_CYCLES";

using Bench::MemoryPages;

std::string mib(double value)
{
    return Bench::formatted("%.1f", value);
}

std::string signedMib(double value)
{
    return Bench::formatted("%+.1f", value);
}

// What the allocator holds: in use by live objects, and free but kept.
std::string heapFigures()
{
    const struct mallinfo2 heap = mallinfo2();
    return "heap in use " + mib(double(heap.uordblks + heap.hblkhd) / mebibyte) + " MiB, free in it "
           + mib(double(heap.fordblks) / mebibyte) + " MiB";
}

// Copied through a buffer on the stack, as the memory is read (ProcessMemory.h).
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

// A copy's figures, a line each, for the copy that started it.
void printFigure(const char* name, double value)
{
    std::printf("FIGURE %s %.3f\n", name, value);
}

// The kinds of mapping the split names, in the order it is printed.
struct SplitPart {
    const char* name;
    double Bench::MemorySplit::*part;
};
constexpr SplitPart splitParts[] = {
    {"main heap", &Bench::MemorySplit::mainHeap},       {"thread heaps", &Bench::MemorySplit::threadHeaps},
    {"stacks", &Bench::MemorySplit::stacks},            {"other anonymous", &Bench::MemorySplit::otherAnonymous},
    {"libraries' written pages", &Bench::MemorySplit::fileCopies}, {"shared", &Bench::MemorySplit::shared},
};

std::string figureName(const char* moment, const char* part)
{
    std::string name = std::string(moment) + ".split." + part;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

void printFigures(const char* moment, const MemoryPages& pages)
{
    printFigure((std::string(moment) + ".own").c_str(), pages.ownMiB());
    printFigure((std::string(moment) + ".rss").c_str(), pages.residentMiB);
    const Bench::MemorySplit split = Bench::memorySplit();
    for (const SplitPart& part : splitParts)
        printFigure(figureName(moment, part.name).c_str(), split.*part.part);
}

// Where the rise from before to after sits, ours beside the bare program's.
std::string splitRise(const Bench::MemorySplit& before, const Bench::MemorySplit& after,
                      const std::map<std::string, double>& bare, const char* bareAfter)
{
    std::string text;
    for (const SplitPart& part : splitParts) {
        const auto bareBefore = bare.find(figureName("before", part.name));
        const auto bareLater = bare.find(figureName(bareAfter, part.name));
        text += (text.empty() ? "" : ", ") + std::string(part.name) + " " + signedMib(after.*part.part - before.*part.part)
                + (bareBefore != bare.end() && bareLater != bare.end()
                       ? " (bare " + signedMib(bareLater->second - bareBefore->second) + ")"
                       : std::string());
    }
    return text;
}

std::map<std::string, double> figuresOf(const QList<QByteArray>& lines)
{
    std::map<std::string, double> figures;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "FIGURE")
            figures[parts[1].toStdString()] = parts[2].toDouble();
    }
    return figures;
}

QByteArray joined(const QList<int>& counts)
{
    QByteArrayList texts;
    for (int count : counts)
        texts.append(QByteArray::number(count));
    return texts.join(',');
}

// The bare program, in a copy of its own on the same display, its figures
// read back; none when it did not run.
std::map<std::string, double> bareFigures(const char* variable, const QByteArray& widgets, const QString& filter)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QString::fromLatin1(widgets));
    return figuresOf(Bench::outputOfCopy(environment, filter, 600000));
}

std::string memoryAt(const MemoryPages& pages)
{
    return mib(pages.ownMiB()) + " MiB (RSS " + mib(pages.residentMiB) + ", file pages " + mib(pages.filePagesMiB()) + ")";
}

// What the bare program's figures say: its rise from before to `after`.
std::string bareRise(const std::map<std::string, double>& bare, const char* after)
{
    const auto figure = [&bare](const std::string& name) {
        const auto found = bare.find(name);
        return found == bare.end() ? 0.0 : found->second;
    };
    if (!bare.count("before.own"))
        return "did not run";
    return "anonymous + shared " + signedMib(figure(std::string(after) + ".own") - figure("before.own")) + " MiB (before "
           + mib(figure("before.own")) + "), RSS " + signedMib(figure(std::string(after) + ".rss") - figure("before.rss"))
           + " MiB";
}

// The application's own steps once its window has gone: the caches its
// pages filled emptied and the heap trimmed (App/Composition.cpp).
void letGoAsTheApplicationDoes()
{
    QPixmapCache::clear();
    QFont::cleanup();
    Platform::Backends::current().system().heapMemory().trimHeap();
}

// A page of `count` plain widgets of the usual kinds, laid out in a grid.
QWidget* barePage(int count)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // With the page and the window, `count` in all.
    for (int index = 0; index < count - 2; ++index) {
        QWidget* widget = nullptr;
        switch (index % 4) {
        case 0: widget = new QLabel(QStringLiteral("Label %1").arg(index)); break;
        case 1: widget = new QPushButton(QStringLiteral("Button %1").arg(index)); break;
        case 2: widget = new QCheckBox(QStringLiteral("Option %1").arg(index)); break;
        default: widget = new QLineEdit(QStringLiteral("Text %1").arg(index)); break;
        }
        grid->addWidget(widget, index / 8, index % 8);
    }
    return page;
}

struct BareWindow {
    QWidget* window = new QWidget;
    QWidget* page = nullptr;

    BareWindow()
    {
        window->resize(1040, 760);
        window->show();
    }
    ~BareWindow() { delete window; }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;
    void show(int widgets)
    {
        delete page;
        page = barePage(widgets);
        page->setParent(window);
        page->resize(window->size());
        page->show();
    }
    // Closed, then gone, as the application's window goes.
    void close()
    {
        window->close();
        runEventsFor(windowGoesMs);
        delete window;
        window = nullptr;
        letGoAsTheApplicationDoes();
    }
};

void bareProgramOpensThePages()
{
    QList<int> widgets;
    for (const QByteArray& count : qgetenv(barePagesVariable).split(','))
        widgets.append(count.toInt());
    runEventsFor(1000);
    printFigures("before", Bench::memoryPages());
    BareWindow bare;
    for (int count : std::as_const(widgets)) {
        bare.show(count);
        runEventsFor(200);
    }
    printFigures("opened", Bench::memoryPages());
    bare.close();
    runEventsFor(trimmedAgainMs - windowGoesMs);
    letGoAsTheApplicationDoes();
    runEventsFor(closedWithinMs - trimmedAgainMs);
    printFigures("settled", Bench::memoryPages());
}

void bareProgramOpensOnePage()
{
    const int widgets = qEnvironmentVariableIntValue(bareCyclesVariable);
    runEventsFor(1000);
    printFigures("before", Bench::memoryPages());
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        BareWindow bare;
        bare.show(widgets);
        runEventsFor(200);
        bare.close();
        if (cycle == 1 || cycle == cycles) {
            runEventsFor(closedWithinMs - windowGoesMs);
            letGoAsTheApplicationDoes();
            printFigures(cycle == 1 ? "first" : "last", Bench::memoryPages());
        }
    }
}

// The widgets in the window now, its own and its page's.
int widgetsShown(App::Composition& composition)
{
    return int(composition.mainWindow().window()->findChildren<QWidget*>().size()) + 1;
}

// Every page this build has, each shown once in the open window; the
// widgets in the window with each.
QList<int> openEachPage(App::Composition& composition)
{
    QList<int> widgets;
    for (Shell::MainDestination destination : Shell::MainDestinations::all()) {
        if (!composition.contributions().page(destination))
            continue;
        composition.mainWindow().show(destination);
        runEventsFor(pageSettlesMs);
        widgets.append(widgetsShown(composition));
    }
    return widgets;
}

// The application as it runs once its launch has settled, and idle for as
// long again as a close is given.
void settleLaunch()
{
    runEventsFor(3000 + closedWithinMs);
}

void mainWindowPagesOnOwnDisplay(benchmark::State& state, const QString& filter)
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
    Bench::runMeasuresInCopy(state, environment, filter, 1800000);
}

void PagesGiveBackTheirMemory(benchmark::State& state)
{
    if (!Bench::isMeasuringCopy()) {
        mainWindowPagesOnOwnDisplay(state, QStringLiteral("^PagesGiveBackTheirMemory/"));
        return;
    }
    if (qEnvironmentVariableIsSet(barePagesVariable)) {
        for (auto _ : state)
            bareProgramOpensThePages();
        return;
    }
    for (auto _ : state) {
        MemoryPages before, opened, closed, settled;
        Bench::MemorySplit splitBefore, splitSettled;
        double closedAfter = 0;
        double againRise = 0;
        QList<int> widgets;
        std::string heapBefore, heapClosed;
        {
            MemorySettingsBackends backends{Platform::Backends::current()};
            App::Composition composition{backends};
            settleLaunch();
            before = Bench::memoryPages();
            splitBefore = Bench::memorySplit();
            keepMappings("before");
            heapBefore = heapFigures();
            widgets = openEachPage(composition);
            opened = Bench::memoryPages();

            composition.mainWindow().window()->close();
            QElapsedTimer sinceClose;
            sinceClose.start();
            closed = Bench::memoryPages();
            while (closed.ownMiB() > before.ownMiB() + closedWithinMiB && sinceClose.elapsed() < closedWithinMs) {
                runEventsFor(100);
                closed = Bench::memoryPages();
            }
            closedAfter = sinceClose.elapsed() / 1000.0;
            // What is left once the window has been closed a while.
            runEventsFor(std::max<qint64>(0, closedWithinMs - sinceClose.elapsed()));
            settled = Bench::memoryPages();
            splitSettled = Bench::memorySplit();
            keepMappings("closed");
            heapClosed = heapFigures();

            openEachPage(composition);
            againRise = Bench::memoryPages().ownMiB() - settled.ownMiB();
            keepMappings("again");
            composition.mainWindow().window()->close();
            runEventsFor(closedWithinMs);
        }
        const std::map<std::string, double> bare =
            bareFigures(barePagesVariable, joined(widgets), QStringLiteral("^PagesGiveBackTheirMemory/"));

        const double firstRise = opened.ownMiB() - before.ownMiB();
        const bool held = closed.ownMiB() <= before.ownMiB() + closedWithinMiB && againRise <= firstRise;
        Bench::addLine("MEASURE main window's " + std::to_string(widgets.size())
                       + " pages, anonymous + shared memory (RSS and its file pages beside) | before " + memoryAt(before)
                       + ", each page opened " + memoryAt(opened) + ", closed " + mib(closed.ownMiB()) + " MiB after "
                       + Bench::formatted("%.1f", closedAfter) + " s, at 10 s " + memoryAt(settled) + ": "
                       + signedMib(settled.ownMiB() - before.ownMiB()) + " MiB (RSS "
                       + signedMib(settled.residentMiB - before.residentMiB) + ") | bare Qt window, "
                       + std::to_string(widgets.size()) + " pages of as many widgets (" + std::to_string(widgets.value(0))
                       + " to " + std::to_string(*std::max_element(widgets.cbegin(), widgets.cend()))
                       + "), deleted and trimmed: at 10 s " + bareRise(bare, "settled") + " | at 10 s by mapping, MiB: "
                       + splitRise(splitBefore, splitSettled, bare, "settled") + " | opened again "
                       + signedMib(againRise) + " MiB (first " + signedMib(firstRise) + " MiB) | before: " + heapBefore
                       + "; closed: " + heapClosed + " | goal closed within 5 MiB of before within 10 s,"
                       + " opening again no more than the first | " + (held ? "HELD" : "MISSED") + " | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
        state.counters["before_MiB"] = before.ownMiB();
        state.counters["opened_MiB"] = opened.ownMiB();
        state.counters["closed_MiB"] = closed.ownMiB();
    }
}
BENCHMARK(PagesGiveBackTheirMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void OnePageClosedAndOpenedAgain(benchmark::State& state)
{
    if (!Bench::isMeasuringCopy()) {
        mainWindowPagesOnOwnDisplay(state, QStringLiteral("^OnePageClosedAndOpenedAgain/"));
        return;
    }
    if (qEnvironmentVariableIsSet(bareCyclesVariable)) {
        for (auto _ : state)
            bareProgramOpensOnePage();
        return;
    }
    for (auto _ : state) {
        MemoryPages before, first, last;
        int widgets = 0;
        {
            MemorySettingsBackends backends{Platform::Backends::current()};
            App::Composition composition{backends};
            settleLaunch();
            before = Bench::memoryPages();
            for (int cycle = 1; cycle <= cycles; ++cycle) {
                // The page the window opens at.
                composition.mainWindow().show();
                runEventsFor(pageSettlesMs);
                widgets = widgetsShown(composition);
                composition.mainWindow().window()->close();
                if (cycle == 1 || cycle == cycles) {
                    runEventsFor(closedWithinMs);
                    (cycle == 1 ? first : last) = Bench::memoryPages();
                } else {
                    runEventsFor(windowGoesMs + 500);
                }
            }
        }
        const std::map<std::string, double> bare = bareFigures(bareCyclesVariable, QByteArray::number(widgets),
                                                                QStringLiteral("^OnePageClosedAndOpenedAgain/"));
        const double grew = last.ownMiB() - first.ownMiB();
        const bool held = grew <= cyclesGrowAtMostMiB;
        const auto bareFigure = [&bare](const char* name) {
            const auto found = bare.find(name);
            return found == bare.end() ? 0.0 : found->second;
        };
        Bench::addLine("MEASURE main window's first page closed and opened again " + std::to_string(cycles)
                       + " times, anonymous + shared memory (RSS beside) | before " + memoryAt(before)
                       + ", 10 s after the first close " + memoryAt(first) + ", after the last " + memoryAt(last) + ": "
                       + signedMib(grew) + " MiB (RSS " + signedMib(last.residentMiB - first.residentMiB)
                       + ") | bare Qt window of as many widgets (" + std::to_string(widgets) + "), each deleted and trimmed: "
                       + (bare.count("first.own") ? "after the last " + signedMib(bareFigure("last.own") - bareFigure("first.own"))
                                                        + " MiB on the first (RSS "
                                                        + signedMib(bareFigure("last.rss") - bareFigure("first.rss"))
                                                        + "), the first " + bareRise(bare, "first")
                                                  : std::string("did not run"))
                       + " | goal at most +1 MiB after the first | " + (held ? "HELD" : "MISSED") + " | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
        state.counters["grew_MiB"] = grew;
    }
}
BENCHMARK(OnePageClosedAndOpenedAgain)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
