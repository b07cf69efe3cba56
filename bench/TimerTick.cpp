// The timers' hot paths: one tick's advance and next end over 200 countdowns
// and 1,000 work stretches of history (goal: at most 20 µs), a burst of 100
// changes (goal: one write), and loading and saving that timers.json beside
// `jq -c .` on the same file (goal: no slower), and what fires while nothing
// is running: after a countdown has ended and the ticker stopped, no timer
// of the feature fires in 60 s (TIMER_IDLE_SECONDS changes the length).
#include "Support/PairedRuns.h"

#include "Core/FileSearch/GatheringClock.h"
#include "Features/Timers/TimerCalendar.h"
#include "Features/Timers/TimerCoordinator.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStateJson.h"
#include "Features/Timers/TimerStore.h"

#include <benchmark/benchmark.h>

#include "Platform/Desktop/Notifications/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace Features::Timers;

namespace {

constexpr double benchNow = 1'772'442'000;

TimerState busyState()
{
    TimerState state;
    for (int index = 0; index < 200; ++index) {
        const std::optional<QString> label = index % 2 ? std::optional(QStringLiteral("tea %1").arg(index)) : std::nullopt;
        state.timers.append(CountdownTimer{QUuid::createUuid(), label, 600.0 + index, benchNow + 600 + index, std::nullopt});
    }
    for (int stretch = 0; stretch < 1000; ++stretch) {
        const double end = benchNow - 59.0 * 86400.0 + stretch * 5000.0;
        state.completedFocus.append(end);
        state.focusDurations[end] = 1500;
    }
    state.focus = FocusSession{FocusPhase::work, 1500, benchNow + 900, std::nullopt, 300, 900, 4, std::nullopt};
    return state;
}

// Counts the windows opened; none of them ever fires here.
class CountingClock : public Core::GatheringClock {
public:
    int schedule(double, std::function<void()>) override { return ++scheduled; }
    void cancel(int) override {}
    int scheduled = 0;
};

// Counts the timer events delivered on the GUI thread, but for the one that
// ends the wait.
class TimerEventCounter : public QObject {
public:
    explicit TimerEventCounter(const QObject& excluded) : m_excluded(excluded) { qApp->installEventFilter(this); }
    ~TimerEventCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched != &m_excluded)
            ++count;
        return false;
    }
    int count = 0;

private:
    const QObject& m_excluded;
};

double idleSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TIMER_IDLE_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

void runEventLoopFor(QTimer& end, double seconds)
{
    QEventLoop loop;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    end.start(int(seconds * 1000));
    loop.exec();
}

} // namespace

static void TimerAdvanceAndNextEnd(benchmark::State& state)
{
    TimerState timers = busyState();
    const TimerCalendar calendar;
    int tick = 0;
    for (auto _ : state) {
        // Ticks within the first minute: nothing ends, as on almost every tick.
        const double now = benchNow + (tick++ % 120) * 0.5;
        benchmark::DoNotOptimize(timers.advance(now, calendar));
        benchmark::DoNotOptimize(timers.nextEnd(now));
    }
    state.counters["countdowns"] = double(timers.timers.size());
    state.counters["history"] = double(timers.completedFocus.size());
}
BENCHMARK(TimerAdvanceAndNextEnd)->Unit(benchmark::kMicrosecond);

static void TimerBurstOfChanges(benchmark::State& state)
{
    QTemporaryDir folder;
    CountingClock clock;
    TimerStore store(folder.path(), clock);
    TimerState timers = busyState();
    for (auto _ : state) {
        for (int change = 0; change < 100; ++change) {
            timers.stopwatch.laps.append(change);
            store.save(timers);
        }
        store.flush();
    }
    state.counters["windows_per_burst"] = double(clock.scheduled) / double(state.iterations());
}
BENCHMARK(TimerBurstOfChanges)->Unit(benchmark::kMillisecond)->Iterations(1);

static void TimerFileBesideJq(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("timers.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(TimerStateJson::encode(busyState())) < 0) {
            state.SkipWithError("could not write the file");
            return;
        }
    }
    bool roundTripped = true;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            QFile file(path);
            const std::optional<TimerState> loaded = file.open(QIODevice::ReadOnly) ? TimerStateJson::decode(file.readAll()) : std::nullopt;
            roundTripped = roundTripped && loaded;
            QFile out(path + QStringLiteral(".out"));
            roundTripped = roundTripped && loaded && out.open(QIODevice::WriteOnly) && out.write(TimerStateJson::encode(*loaded)) > 0;
        });
    };
    const auto jq = [&] { return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral("-c"), QStringLiteral("."), path}); };
    ours();
    jq();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq);
    if (!roundTripped) {
        state.SkipWithError("the file did not round-trip");
        return;
    }
    Bench::reportPairs("timers.json load and save (200 countdowns, 1,000 stretches)", "jq -c .", pairs,
                       {1.0, std::nullopt, "time <= jq"}, "warm (page cache)");
}
BENCHMARK(TimerFileBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void TimerIdleWakeups(benchmark::State& state)
{
    QTemporaryDir folder;
    const auto now = [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; };
    TimerService service(std::make_unique<TimerStore>(folder.path(), Core::GatheringClock::system()), now, TimerCalendar(),
                         [] { return FocusBreaks{}; });
    // The launcher's rule: the ticker runs only while something is active.
    const auto reconcile = [&service] {
        if (service.state().hasActivity() && !service.isRunning())
            service.start();
        else if (!service.state().hasActivity() && service.isRunning())
            service.stop();
    };
    Platform::Linux::FreedesktopNotifier notifier{QStringLiteral("unix:path=/nonexistent/tessary-bench-bus")};
    TimerCoordinator coordinator(service, notifier, TimerCoordinator::Outlets{.reconcile = reconcile});
    coordinator.install();
    service.loadIfNeeded();
    reconcile();
    // A short countdown runs out first, so the ticker has run and stopped.
    service.addTimer(1, QStringLiteral("tea"));
    QTimer end;
    runEventLoopFor(end, 2);
    const bool stopped = !service.isRunning() && !service.state().hasActivity();
    const double seconds = idleSeconds();
    int fired = 0;
    for (auto _ : state) {
        TimerEventCounter counter(end);
        runEventLoopFor(end, seconds);
        fired = counter.count;
        state.SetIterationTime(seconds);
    }
    if (!stopped) {
        state.SkipWithError("the ticker still ran after the countdown ended");
        return;
    }
    state.counters["idle_seconds"] = seconds;
    state.counters["timers_fired"] = fired;
    state.counters["goal_met"] = fired == 0 ? 1 : 0;
}
BENCHMARK(TimerIdleWakeups)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
