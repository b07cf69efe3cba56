// The inspector's analysis beside the tools a person would reach for:
// - a four-term filter plus the statistics over 10,000 captured exchanges,
//   in turns with jq selecting the same host and status from them saved as a
//   capture file (goal: at most 0.1 of jq's time, and under 8 ms);
// - the line difference of two 128 KiB pretty JSON bodies, with few lines
//   changed and with every value changed, in turns with `diff --minimal` on
//   the same two files (goal: no slower).
#include "Features/NetworkInspector/CaptureFile.h"
#include "Features/NetworkInspector/ExchangeComparison.h"
#include "Features/NetworkInspector/TrafficFilter.h"
#include "Features/NetworkInspector/TrafficStatistics.h"
#include "Support/PairedRuns.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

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
    const TrafficFilter filter{QStringLiteral("host:api status:4xx method:get -is:slow")};
    qsizetype kept = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            kept = filter.apply(traffic).size();
            benchmark::DoNotOptimize(TrafficStatistics::compute(traffic, benchNow).insights.size());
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
