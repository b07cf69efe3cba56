// The inspector's analysis beside the tools a person would reach for:
// - a four-term filter plus the statistics over 10,000 captured exchanges
//   held in the store as the page holds them, in turns with jq selecting the
//   same host and status from them saved as a capture file (goal: at most 0.1
//   of jq's time, and under 8 ms); beside it, as context, the statistics
//   counted from scratch and what the store's upkeep of its counts costs;
// - the line difference of two 128 KiB pretty JSON bodies, with few lines
//   changed and with every value changed, in turns with `diff --minimal` on
//   the same two files (goal: no slower);
// - the proxy at 1,000 exchanges a second, each on a connection of its own
//   from a paced client thread to a loopback origin, with the service alone
//   and then with the page (its model, table and detail pane) shown
//   offscreen: exchanges recorded per second (goal: with the page at least
//   0.9 of without) and the GUI thread's longest stall, the widest gap of a
//   2 ms timer (goal: none over 16 ms), with how much of that gap the
//   thread spent waiting for a core as context, and the GUI thread's CPU time
//   per exchange recorded. Run it with a display for that one
//   (xvfb-run, QT_QPA_PLATFORM=offscreen).
#include "Features/NetworkInspector/Traffic/CaptureFile.h"
#include "Features/NetworkInspector/Traffic/ExchangeComparison.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Features/NetworkInspector/Traffic/TrafficFilter.h"
#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"
#include "Features/NetworkInspector/Traffic/TrafficStore.h"
#include "Features/NetworkInspector/UI/ComparisonView.h"
#include "Features/NetworkInspector/UI/NetworkInspectorPage.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Network/Fake/FakeDesktopProxy.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "ProxyBench/BenchOrigin.h"
#include "ProxyBench/BenchSockets.h"
#include "Support/LongestEventLoopPause.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PairedRuns.h"
#include "UI/Kit/FilePicker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>

#include <random>

using namespace Features::NetworkInspector;

namespace {

const QDateTime benchNow = QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc());

QList<CapturedExchange> benchTraffic()
{
    std::mt19937 random(54);
    const char* const hosts[] = {"api.example.com", "cdn.example.net", "static.test", "tracker.ads.test",
                                 "login.example.org", "images.example.com", "updates.test", "search.test"};
    const qint64 codes[] = {200, 200, 200, 204, 301, 304, 404, 500, 503};
    QList<CapturedExchange> exchanges;
    exchanges.reserve(10'000);
    for (int i = 0; i < 10'000; ++i) {
        CapturedExchange e;
        e.id = QUuid::createUuid();
        e.startedAt = benchNow.addMSecs(-qint64(random() % 900'000));
        e.method = i % 5 == 0 ? QStringLiteral("POST") : QStringLiteral("GET");
        e.host = QString::fromLatin1(hosts[random() % std::size(hosts)]);
        e.scheme = QStringLiteral("http");
        e.path = QStringLiteral("/v1/items/%1?page=%2").arg(i % 300).arg(i % 7);
        e.url = e.scheme + QStringLiteral("://") + e.host + e.path;
        e.processName = i % 3 == 0 ? QStringLiteral("firefox-esr") : QStringLiteral("curl");
        e.requestHeaders.insert(QStringLiteral("Accept"), QStringLiteral("*/*"));
        e.responseHeaders.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
        if (i % 40 == 0) {
            e.outcome = CapturedExchange::Outcome::failed(QStringLiteral("The connection was refused."));
        } else {
            e.statusCode = codes[random() % std::size(codes)];
            e.responseBody = {QByteArray("{\"ok\":true}"), qint64(random() % 40'000), BodyKind::json};
        }
        e.duration = double(random() % 3000) / 1000.0;
        exchanges.append(e);
    }
    return exchanges;
}

const TrafficStore& benchStore()
{
    static const TrafficStore store = [] {
        TrafficStore filled;
        filled.configuration.maximumExchanges = 10'000;
        for (const CapturedExchange& exchange : benchTraffic())
            filled.add(exchange);
        return filled;
    }();
    return store;
}

QString benchWrite(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

// A pretty API answer of about 128 KiB; `changed` says which records get
// other values.
QByteArray benchBody(const std::function<bool(int)>& changed)
{
    QByteArray body = "[\n";
    for (int i = 0; body.size() < 128 * 1024; ++i) {
        const bool other = changed(i);
        const QByteArray mark = other ? "b" : "a";
        if (i > 0)
            body += ",\n";
        body += "  {\n    \"id\": " + QByteArray::number(i) + ",\n    \"name\": \"item " + mark + QByteArray::number(i)
            + "\",\n    \"price\": " + QByteArray::number(i * 7 % 1000) + (other ? "5" : "0")
            + ",\n    \"tags\": [\n      \"" + mark + "\",\n      \"x\"\n    ],\n    \"active\": true\n  }";
    }
    return body + "\n]";
}

} // namespace

static void FilterAndStatisticsBesideJq(benchmark::State& state)
{
    static const QList<CapturedExchange> traffic = benchTraffic();
    QTemporaryDir folder;
    const auto encoded = CaptureFile::encode(traffic);
    const QString capture = encoded ? benchWrite(folder, QStringLiteral("capture.json"), *encoded) : QString();
    if (capture.isEmpty()) {
        state.SkipWithError("could not write the capture file");
        return;
    }
    // Held as the page holds them: in the store, which keeps the statistics'
    // counts up to date as each exchange comes in (see StoreUpkeep).
    const TrafficStore& store = benchStore();
    const TrafficFilter filter{QStringLiteral("host:api status:4xx method:get -is:slow")};
    qsizetype kept = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            kept = filter.apply(store.exchanges).size();
            benchmark::DoNotOptimize(store.statistics(benchNow).insights.size());
        });
    };
    const auto jq = [&] {
        return Bench::timeProgram(
            QStringLiteral("/usr/bin/jq"),
            {QStringLiteral("[.[] | select((.host | ascii_downcase | contains(\"api\")) and .statusCode != null"
                            " and .statusCode >= 400 and .statusCode < 500)] | length"),
             capture});
    };
    ours();
    jq();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq);
    Bench::reportPairs("Inspector filter and statistics over 10000 exchanges", "jq", pairs,
                       {0.1, std::nullopt, "time <= 0.1x jq"}, "warm");
    const double median = Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::wallSeconds));
    Bench::reportFigure("Inspector filter and statistics over 10000 exchanges (limit)", median,
                        Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::cpuSeconds)), 0.008, "",
                        "under 8 ms", "warm");
    state.counters["kept"] = double(kept);
}
BENCHMARK(FilterAndStatisticsBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void BodyDifferenceBesideDiff(benchmark::State& state)
{
    const bool all = state.range(0) == 1;
    const QByteArray left = benchBody([](int) { return false; });
    const QByteArray right = benchBody([all](int i) { return all || i % 97 == 5; });
    QTemporaryDir folder;
    const QString leftPath = benchWrite(folder, QStringLiteral("left.json"), left);
    const QString rightPath = benchWrite(folder, QStringLiteral("right.json"), right);
    if (leftPath.isEmpty() || rightPath.isEmpty()) {
        state.SkipWithError("could not write the bodies");
        return;
    }
    const CapturedBody leftBody{left, left.size(), BodyKind::json};
    const CapturedBody rightBody{right, right.size(), BodyKind::json};
    qsizetype changes = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            // As the comparison sheet does: both bodies as lines, then the difference.
            const auto script = ExchangeComparison::diff(ExchangeComparison::lines(leftBody),
                                                         ExchangeComparison::lines(rightBody));
            changes = 0;
            for (const auto& line : script)
                changes += line.change != ExchangeComparison::Line::Change::same;
        });
    };
    // diff exits with 1 when the files differ, which timeProgram counts as a
    // failure; sh turns it into 0.
    const auto diff = [&] {
        return Bench::timeProgram(QStringLiteral("/bin/sh"),
                                  {QStringLiteral("-c"), QStringLiteral("diff --minimal \"$0\" \"$1\"; test $? -le 1"),
                                   leftPath, rightPath});
    };
    ours();
    diff();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, diff);
    Bench::reportPairs(std::string("Inspector difference of two 128 KiB JSON bodies, ") + (all ? "all" : "few")
                           + " lines changed",
                       "diff --minimal", pairs, {1.0, std::nullopt, "time <= 1x diff --minimal"}, "warm");
    state.counters["changed_lines"] = double(changes);
}
BENCHMARK(BodyDifferenceBesideDiff)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The two halves of the first measure apart, to see where its time goes.
static void FilterAlone(benchmark::State& state)
{
    static const QList<CapturedExchange> traffic = benchTraffic();
    const TrafficFilter filter{QStringLiteral("host:api status:4xx method:get -is:slow")};
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.matchingPositions(traffic).size());
}
BENCHMARK(FilterAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

static void StatisticsAlone(benchmark::State& state)
{
    static const QList<CapturedExchange> traffic = benchTraffic();
    for (auto _ : state)
        benchmark::DoNotOptimize(TrafficStatistics::compute(traffic, benchNow).insights.size());
}
BENCHMARK(StatisticsAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The statistics read from the counts the store keeps, as the page reads them.
static void StatisticsKept(benchmark::State& state)
{
    const TrafficStore& store = benchStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.statistics(benchNow).insights.size());
}
BENCHMARK(StatisticsKept)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// What keeping those counts costs: 10,000 exchanges added to a full store
// (each one in, the oldest out), per exchange.
static void StoreUpkeep(benchmark::State& state)
{
    static const QList<CapturedExchange> traffic = benchTraffic();
    for (auto _ : state) {
        state.PauseTiming();
        TrafficStore store = benchStore();
        state.ResumeTiming();
        for (const CapturedExchange& exchange : traffic)
            store.add(exchange);
        benchmark::DoNotOptimize(store.exchanges.size());
    }
    state.SetItemsProcessed(state.iterations() * traffic.size());
}
BENCHMARK(StoreUpkeep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

namespace {

// The page's file chooser is never opened here.
class InspectorBenchFiles : public UI::FilePicker {
public:
    QStringList openFiles(QWidget*, const UI::FilePickerRequest&) override { return {}; }
    QString chooseFolder(QWidget*, const UI::FilePickerRequest&) override { return {}; }
    QString saveFile(QWidget*, const UI::FilePickerRequest&) override { return {}; }
};

struct InspectorEngineRun {
    double exchangesPerSecond = 0;
    double longestStallSeconds = 0;
    // Of the longest stall, how long this thread sat runnable waiting for a core.
    double longestStallWaitSeconds = 0;
    // The longest stall apart from waits for a core: this thread's own work
    // and anything it was blocked on.
    double longestOwnStallSeconds = 0;
    // This thread's CPU time over the run, per exchange recorded.
    double cpuSecondsPerExchange = 0;
    qsizetype recorded = 0;
    int failed = 0;
};

constexpr int inspectorEngineRate = 1000;
constexpr int inspectorEngineExchanges = 3000;

// One paced run: the client sends an exchange every millisecond on its own
// thread while this thread serves the event loop, until the store holds
// every exchange or five seconds after the client ended.
InspectorEngineRun inspectorEngineRun(NetworkInspectorService& service, quint16 origin)
{
    service.clear();
    QCoreApplication::processEvents();
    const quint16 proxy = *service.listeningPort();
    const QByteArray request = "GET http://127.0.0.1:" + QByteArray::number(origin)
                               + "/ HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(origin)
                               + "\r\nConnection: close\r\n\r\n";
    std::atomic<bool> clientDone{false};
    std::atomic<int> failed{0};
    QElapsedTimer clock;
    clock.start();
    std::thread client([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int index = 0; index < inspectorEngineExchanges; ++index) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000 / inspectorEngineRate) * index);
            const int socket = BenchSockets::connect(proxy);
            if (socket < 0 || !BenchSockets::sendAll(socket, request.constData(), size_t(request.size()))
                || BenchSockets::readToEnd(socket) == 0)
                ++failed;
            if (socket >= 0)
                ::close(socket);
        }
        clientDone = true;
    });
    // Every gap of a 2 ms timer, with what the kernel says this thread did
    // meanwhile.
    const LongestEventLoopPause pause(2);
    qint64 doneAt = -1;
    qint64 lastRecorded = 0;
    qsizetype recorded = 0;
    // The loop sleeps between events, as the application's does: a thread
    // that spins has no waking credit left and waits behind other work.
    QEventLoop loop;
    const double cpuBefore = Bench::threadCpuSeconds();
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        const qsizetype now = service.store().exchanges.size();
        if (now != recorded) {
            recorded = now;
            lastRecorded = clock.nsecsElapsed();
        }
        if (clientDone && doneAt < 0)
            doneAt = clock.nsecsElapsed();
        if (recorded >= inspectorEngineExchanges - failed || (doneAt >= 0 && clock.nsecsElapsed() - doneAt > 5'000'000'000))
            loop.quit();
    });
    look.start(5);
    loop.exec();
    look.stop();
    const double cpu = Bench::threadCpuSeconds() - cpuBefore;
    client.join();
    const LongestEventLoopPause::Gap& widest = pause.longest();
    return {double(recorded) / (double(lastRecorded) / 1e9), double(widest.wallNs - widest.intervalNs) / 1e9,
            double(widest.waitingNs) / 1e9, double(pause.longestApartFromWaits().ownNs()) / 1e9,
            recorded > 0 ? cpu / double(recorded) : 0, recorded, failed.load()};
}

} // namespace

static void EngineWithThePageAttached(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a display (or the offscreen platform) for the page");
        return;
    }
    BenchOrigin origin;
    QTemporaryDir folder;
    MemoryUserDefaults store;
    Core::SettingsRules rules(store);
    Platform::Fake::FakeDesktopProxy desktop;
    SystemProxy systemProxy{[&desktop]() -> Platform::DesktopProxy& { return desktop; }, rules,
                            ProxyEnvironmentFile(folder.path())};
    Platform::Linux::LinuxProxySockets sockets;
    Platform::Linux::LinuxSocketTable table;
    NetworkInspectorService service{{sockets, table, {}, rules, systemProxy}};
    service.setConfiguration({0, 10'000, 131072});
    service.start();
    for (int wait = 0; wait < 500 && !service.isRunning(); ++wait) {
        ::usleep(10'000);
        QCoreApplication::processEvents();
    }
    if (!service.isRunning() || !origin.isListening()) {
        const std::string why = !origin.isListening() ? "the origin did not start"
                                                      : "the proxy did not start: "
                                                            + service.lastError().value_or(QStringLiteral("no answer")).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    InspectorEngineRun alone;
    InspectorEngineRun withPage;
    for (auto _ : state) {
        alone = inspectorEngineRun(service, origin.port());
        InspectorBenchFiles files;
        NetworkInspectorPage page(service, Platform::Backends::current().clipboard().pasteboard(), files);
        page.resize(1200, 800);
        page.show();
        QCoreApplication::processEvents();
        withPage = inspectorEngineRun(service, origin.port());
    }
    service.stop(false);
    const double share = alone.exchangesPerSecond > 0 ? withPage.exchangesPerSecond / alone.exchangesPerSecond : 0;
    Bench::addLine("MEASURE Inspector engine at 1000 exchanges/s with the page attached | with the page "
                   + Bench::formatted("%.0f", withPage.exchangesPerSecond) + "/s (" + std::to_string(withPage.recorded)
                   + " recorded, " + std::to_string(withPage.failed) + " failed) | alone "
                   + Bench::formatted("%.0f", alone.exchangesPerSecond) + "/s (" + std::to_string(alone.recorded)
                   + " recorded) | share " + Bench::formatted("%.3f", share) + " | goal >= 0.9 | "
                   + (share >= 0.9 ? "HELD" : "MISSED") + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));
    Bench::addLine("MEASURE Inspector GUI thread's longest stall at 1000 exchanges/s | with the page "
                   + Bench::duration(withPage.longestStallSeconds) + " (of it waiting for a core "
                   + Bench::duration(withPage.longestStallWaitSeconds) + ") | alone "
                   + Bench::duration(alone.longestStallSeconds) + " | goal <= 16 ms | "
                   + (withPage.longestStallSeconds <= 0.016 ? "HELD" : "MISSED") + " | load "
                   + Bench::formatted("%.1f", Bench::loadAverage()));
    Bench::addLine("MEASURE Inspector GUI thread's longest stall at 1000 exchanges/s apart from waits for a core | with the page "
                   + Bench::duration(withPage.longestOwnStallSeconds) + " | alone "
                   + Bench::duration(alone.longestOwnStallSeconds) + " | goal <= 16 ms | "
                   + (withPage.longestOwnStallSeconds <= 0.016 ? "HELD" : "MISSED") + " | load "
                   + Bench::formatted("%.1f", Bench::loadAverage()));
    Bench::addLine("MEASURE Inspector GUI thread's CPU per exchange at 1000 exchanges/s | with the page "
                   + Bench::duration(withPage.cpuSecondsPerExchange) + " | alone "
                   + Bench::duration(alone.cpuSecondsPerExchange) + " | context, no goal | load "
                   + Bench::formatted("%.1f", Bench::loadAverage()));
}
BENCHMARK(EngineWithThePageAttached)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
