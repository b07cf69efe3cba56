// The panel's Timer section open for 60 s, offscreen, with the stopwatch
// running and three countdowns: the paint events it gets (the stopwatch's
// time ten times a second, everything else once a second) and its CPU,
// beside `watch -n 0.1 date +%T.%N` redrawing a detached tmux pane ten times
// a second over the same 60 s. And the AI Usage section opened and closed
// 100 times on a fake monotonic clock: how often it has plan limits asked.
#include "Core/FileSearch/GatheringClock.h"
#include "Core/Settings/Defaults.h"
#include "Features/AIUsage/AIUsageService.h"
#include "Features/AIUsage/UI/AIUsageSection.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Features/Timers/TimersSettings.h"
#include "Features/Timers/UI/StopwatchCard.h"
#include "Features/Timers/UI/TimerSection.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cmath>

#include <unistd.h>

namespace {

bool timerBenchHasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// Paints that come together: one tick's repaint. A round starts with a paint
// at least `roundMs` after the last round started; a tick's paints come
// within a few milliseconds, and the stopwatch ticks 100 ms apart. Counting
// fixed 100 ms slots of the clock instead splits or merges rounds whenever
// the ticks fall near a slot's edge.
struct TimerBenchRounds {
    static constexpr qint64 roundMs = 30;
    int count = 0;
    qint64 startedMs = -1;
    void note(qint64 ms)
    {
        if (startedMs < 0 || ms - startedMs >= roundMs) {
            ++count;
            startedMs = ms;
        }
    }
};

// Paint events of one window's widgets, each sorted by whether it lies
// within the stopwatch time's rectangle, in rounds.
class TimerBenchPaints : public QObject {
public:
    TimerBenchPaints(QWidget* window, QWidget* elapsed) : m_window(window), m_elapsed(elapsed)
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~TimerBenchPaints() override { qApp->removeEventFilter(this); }

    int insideEvents = 0;
    int outsideEvents = 0;
    TimerBenchRounds insideRounds;
    TimerBenchRounds outsideRounds;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        const QRect painted(widget->mapTo(m_window, static_cast<QPaintEvent*>(event)->rect().topLeft()),
                            static_cast<QPaintEvent*>(event)->rect().size());
        const QRect label(m_elapsed->mapTo(m_window, QPoint(0, 0)), m_elapsed->size());
        if (label.contains(painted)) {
            ++insideEvents;
            insideRounds.note(m_clock.elapsed());
        } else {
            ++outsideEvents;
            outsideRounds.note(m_clock.elapsed());
        }
        return false;
    }

private:
    QWidget* m_window;
    QWidget* m_elapsed;
    QElapsedTimer m_clock;
};

// User and system time of a process and all it has waited for, in seconds.
double timerBenchProcessCpu(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return 0;
    double ticks = 0;
    for (int field = 11; field <= 14; ++field) // utime, stime, cutime, cstime
        ticks += fields[field].toDouble();
    return ticks / double(::sysconf(_SC_CLK_TCK));
}

QList<qint64> timerBenchTree(qint64 pid)
{
    QList<qint64> tree{pid};
    for (qsizetype index = 0; index < tree.size(); ++index) {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(tree[index]));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                tree.append(child.trimmed().toLongLong());
        }
    }
    return tree;
}

double timerBenchTreeCpu(qint64 pid)
{
    double total = 0;
    for (const qint64 each : timerBenchTree(pid))
        total += timerBenchProcessCpu(each);
    return total;
}

QString timerBenchTmux(const QString& socket, const QStringList& arguments)
{
    QProcess tmux;
    tmux.start(QStringLiteral("tmux"), QStringList{QStringLiteral("-L"), socket, QStringLiteral("-f"), QStringLiteral("/dev/null")} + arguments);
    tmux.waitForFinished(5000);
    return QString::fromUtf8(tmux.readAllStandardOutput()).trimmed();
}

void TimerSectionOpenSixtySeconds(benchmark::State& state)
{
    if (!timerBenchHasWidgets()) {
        state.SkipWithError("needs widgets: run with DISPLAY set and QT_QPA_PLATFORM=offscreen");
        return;
    }
    using namespace Features::Timers;
    MemoryUserDefaults store;
    Core::Defaults defaults(store);
    TimersSettings settings(defaults);
    QTemporaryDir folder;
    TimerService service(std::make_unique<TimerStore>(folder.path(), Core::GatheringClock::system()),
                         [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }, TimerCalendar(),
                         [&settings] { return settings.focusBreaks(); });
    service.addTimer(300, QStringLiteral("tea"));
    service.addTimer(1500, QString());
    service.addTimer(3600, QStringLiteral("build"));
    service.toggleStopwatch();
    service.start();
    TimerSection section(service, settings);
    section.resize(360, section.sizeHint().height());
    section.show();
    runEventsFor(std::chrono::milliseconds(1000));
    auto* elapsed = section.findChild<QLabel*>(QStringLiteral("elapsed"));

    const QString socket = QStringLiteral("tessary-bench-%1").arg(::getpid());
    timerBenchTmux(socket, {QStringLiteral("new-session"), QStringLiteral("-d"), QStringLiteral("-x"), QStringLiteral("80"),
                            QStringLiteral("-y"), QStringLiteral("24"), QStringLiteral("watch -n 0.1 date +%T.%N")});
    const qint64 server = timerBenchTmux(socket, {QStringLiteral("display-message"), QStringLiteral("-p"), QStringLiteral("#{pid}")}).toLongLong();
    for (auto _ : state) {
        TimerBenchPaints paints(&section, elapsed);
        const double anchorBefore = server > 0 ? timerBenchTreeCpu(server) : 0;
        // A real event loop that sleeps between events, as the panel's does.
        const Bench::RunCost ours = Bench::timeInProcess([] {
            QEventLoop loop;
            QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
            loop.exec();
        });
        const double anchorCpu = server > 0 ? timerBenchTreeCpu(server) - anchorBefore : 0;
        state.SetIterationTime(ours.wallSeconds);
        const double seconds = ours.wallSeconds;
        const bool tickingHeld = section.stopwatch()->isTicking();
        const bool insideHeld = double(paints.insideRounds.count) >= 0.9 * seconds * 10 && double(paints.insideRounds.count) <= 1.05 * seconds * 10;
        const bool outsideHeld = double(paints.outsideRounds.count) <= 1.05 * seconds;
        Bench::addLine("MEASURE TimerSection paints of the stopwatch time | ours " + std::to_string(paints.insideEvents) + " events in "
                       + std::to_string(paints.insideRounds.count) + " rounds over " + Bench::formatted("%.1f s", seconds) + " ("
                       + Bench::formatted("%.1f", double(paints.insideRounds.count) / seconds) + " rounds/s) | goal 10 rounds/s | "
                       + (insideHeld && tickingHeld ? "HELD" : "MISSED") + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));
        Bench::addLine("MEASURE TimerSection paints outside the stopwatch time | ours " + std::to_string(paints.outsideEvents)
                       + " events in " + std::to_string(paints.outsideRounds.count) + " rounds ("
                       + Bench::formatted("%.2f", double(paints.outsideRounds.count) / seconds) + " rounds/s) | goal <= 1 round/s | "
                       + (outsideHeld ? "HELD" : "MISSED") + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));
        const bool cpuHeld = server > 0 && ours.cpuSeconds <= anchorCpu;
        Bench::addLine("MEASURE TimerSection CPU over 60 s | ours " + Bench::duration(ours.cpuSeconds) + " | watch -n 0.1 date in a detached tmux pane "
                       + (server > 0 ? Bench::duration(anchorCpu) : std::string("did not run")) + " | ratio "
                       + Bench::formatted("%.2f", anchorCpu > 0 ? ours.cpuSeconds / anchorCpu : 0.0) + " | goal ours <= anchor | "
                       + (cpuHeld ? "HELD" : "MISSED") + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));
    }
    timerBenchTmux(socket, {QStringLiteral("kill-server")});
    service.stop();
}

void AIUsageSectionOpenedAndClosed(benchmark::State& state)
{
    if (!timerBenchHasWidgets()) {
        state.SkipWithError("needs widgets: run with DISPLAY set and QT_QPA_PLATFORM=offscreen");
        return;
    }
    using namespace Features::AIUsage;
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral(".codex/sessions/2026/03/02"));
    QFile records(home.filePath(QStringLiteral(".codex/sessions/2026/03/02/r.jsonl")));
    records.open(QIODevice::WriteOnly);
    records.write(R"({"type":"turn_context","payload":{"model":"gpt-5","cwd":"/w/cli"}})" "\n");
    records.close();
    int fetches = 0;
    int64_t monotonicMs = 0;
    AIUsageService service({home.filePath(QStringLiteral(".claude/projects")), home.filePath(QStringLiteral(".codex/sessions"))},
                           [&fetches](const std::optional<QString>&, const PlanLimitFetcher::Clock&) {
                               ++fetches;
                               return PlanLimitFetcher::Answers{};
                           },
                           AIUsageService::Clocks{[] { return QDateTime::currentDateTimeUtc(); }, [&monotonicMs] { return monotonicMs; }});
    AIUsageSection section(service);
    section.resize(360, 300);
    constexpr int openings = 100;
    constexpr int64_t stepMs = 7'000;
    for (auto _ : state) {
        fetches = 0;
        const int64_t startMs = monotonicMs;
        const Bench::RunCost cost = Bench::timeInProcess([&] {
            for (int opening = 0; opening < openings; ++opening) {
                section.show();
                while (service.isScanning() || service.isFetchingPlans() || !section.windowHandle() || !section.windowHandle()->isExposed())
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                section.hide();
                QCoreApplication::processEvents();
                monotonicMs += stepMs;
            }
        });
        state.SetIterationTime(cost.wallSeconds);
        const int64_t spanMs = monotonicMs - stepMs - startMs;
        const int allowed = int(spanMs / AIUsageService::planSpacingMs) + 1;
        Bench::addLine("MEASURE AIUsageSection plan fetches over " + std::to_string(openings) + " openings in "
                       + std::to_string(spanMs / 1000) + " s of fake clock | ours " + std::to_string(fetches) + " in "
                       + Bench::duration(cost.wallSeconds) + " | goal <= " + std::to_string(allowed) + " (one per 300 s) | "
                       + (fetches <= allowed && fetches >= 1 ? "HELD" : "MISSED") + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));
    }
}

} // namespace

BENCHMARK(TimerSectionOpenSixtySeconds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(AIUsageSectionOpenedAndClosed)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
