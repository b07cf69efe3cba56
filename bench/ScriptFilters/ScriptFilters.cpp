// A list filter's hot paths beside their anchors, in one run:
// - reading a 1 MiB printout of 10,000 items next to jq taking its first 200;
// - a trivial /bin/sh filter from keystroke to rows next to the same script
//   run 100 times from a shell loop (per run);
// - 20 quick keystrokes, counting the processes they start.
#include "Features/Scripts/ScriptFilterOutput.h"
#include "Features/Scripts/ScriptFilterRunner.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptPath.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray printoutOfTenThousand()
{
    QByteArray printout = "{\"items\":[";
    for (int i = 0; i < 10000; ++i) {
        if (i)
            printout += ',';
        printout += "{\"uid\":\"" + QByteArray::number(i) + "\",\"title\":\"Folder number " + QByteArray::number(i)
                    + "\",\"subtitle\":\"~/Projects/folder-" + QByteArray::number(i)
                    + "\",\"arg\":\"/home/person/Projects/folder-" + QByteArray::number(i) + "\"}";
    }
    return printout + "]}";
}

struct Fixture {
    QTemporaryDir folder;
    QString printoutPath;
    Features::Scripts::UserScript filter;

    Fixture()
    {
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        printoutPath = folder.filePath(QStringLiteral("printout.json"));
        QFile printout(printoutPath);
        printout.open(QIODevice::WriteOnly);
        printout.write(printoutOfTenThousand());
        printout.close();
        const QString script = folder.filePath(QStringLiteral("trivial.sh"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n# @filter\n# @keyword t\necho '{\"items\":[{\"title\":\"one\"}]}'\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        filter = Features::Scripts::ScriptLibrary::read(script);
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void runToEnd(const char* program, const std::vector<const char*>& arguments)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        std::vector<char*> argv;
        for (const char* argument : arguments)
            argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

} // namespace

static void ScriptFilterOutputParseTenThousand(benchmark::State& state)
{
    const QByteArray printout = printoutOfTenThousand();
    for (auto _ : state) {
        auto parsed = Features::Scripts::ScriptFilterOutput::parse(printout);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(state.iterations() * printout.size());
}
BENCHMARK(ScriptFilterOutputParseTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

static void JqFirstTwoHundred(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(fixture().printoutPath);
    for (auto _ : state)
        runToEnd("/usr/bin/jq", {"jq", "-c", ".items[:200]", path.constData()});
}
BENCHMARK(JqFirstTwoHundred)->Unit(benchmark::kMillisecond)->UseRealTime();

static void FilterKeystrokeToRows(benchmark::State& state)
{
    Features::Scripts::ScriptPath path{[] { return std::optional<QString>(); }};
    Features::Scripts::ScriptFilterRunner runner{path};
    for (auto _ : state) {
        bool delivered = false;
        runner.schedule(fixture().filter, QStringLiteral("q"), 0,
                        [&delivered](const Features::Scripts::ScriptFilterOutcome&) { delivered = true; });
        while (!delivered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
BENCHMARK(FilterKeystrokeToRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// One iteration is 100 runs; the figure per run is the counter.
static void ShellLoopHundredRuns(benchmark::State& state)
{
    const QByteArray loop = "for i in $(seq 100); do '" + QFile::encodeName(fixture().filter.path) + "' q; done";
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        runToEnd("/bin/sh", {"sh", "-c", loop.constData()});
    state.counters["perRunMs"] = double(clock.nsecsElapsed()) / 1e6 / double(state.iterations() * 100);
}
BENCHMARK(ShellLoopHundredRuns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

static void TwentyKeystrokesStartOneProcess(benchmark::State& state)
{
    Features::Scripts::ScriptPath path{[] { return std::optional<QString>(); }};
    Features::Scripts::ScriptFilterRunner runner{path};
    bool delivered = false;
    for (auto _ : state) {
        const int before = runner.started();
        delivered = false;
        for (int key = 0; key < 20; ++key) {
            runner.schedule(fixture().filter, QString(key + 1, u'q'),
                            Features::Scripts::ScriptFilterRunner::typingPauseMilliseconds,
                            [&delivered](const Features::Scripts::ScriptFilterOutcome&) { delivered = true; });
            QElapsedTimer gap;
            gap.start();
            while (gap.elapsed() < 30)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        while (!delivered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.counters["processes"] = runner.started() - before;
    }
}
BENCHMARK(TwentyKeystrokesStartOneProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
