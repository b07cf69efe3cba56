// The clipboard's JSON reader and printer on a generated 25 MB document:
// Format JSON's parse and pretty print into memory (read in pieces on Qt's
// global pool), in turns with `jq . > /dev/null` on the same file (goal: at
// least 20 times jq's throughput, that is at most 0.05 of its time, in every
// pair). Beside them, the same printed in one pass on one thread straight to
// /dev/null, as a document too large to hold twice is, and through the
// parsed value (what a tree view needs).
#include "Base/Text/JsonFormatter.h"
#include "Support/PairedRuns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

using Base::JsonFormatter;
using Base::JsonValue;

namespace {

constexpr qsizetype documentBytes = 25 * 1024 * 1024;

// Records like an exported list or an API answer: short keys, words with
// accents, escapes and emoji, whole and decimal numbers, nesting, literals.
QByteArray generatedDocument()
{
    std::mt19937 random(20261216); // fixed seed: the same document in every run
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    const char* const words[] = {"alpha", "beta", "gamma", "Zoë", "naïve café", "line\\nbreak", "quote \\\"q\\\"",
        "tab\\tstop", "日本語", "emoji 😀", "path\\/to\\/file", "\\u00e9t\\u00e9"};
    const auto word = [&] { return QByteArray(words[size_t(pick(random)) % std::size(words)]); };
    QByteArray document;
    document.reserve(documentBytes + 4096);
    document += "[\n";
    for (int id = 0; document.size() < documentBytes; ++id) {
        if (id > 0)
            document += ",\n";
        document += "{\"id\":" + QByteArray::number(id) + ",\"name\":\"" + word() + ' ' + QByteArray::number(id)
            + "\",\"price\":" + QByteArray::number(pick(random) % 100000) + '.'
            + QByteArray::number(pick(random) % 90 + 10) + ",\"ratio\":-" + QByteArray::number(pick(random) % 9 + 1)
            + ".25e-3,\"active\":" + (id % 3 == 0 ? "true" : "false") + ",\"tags\":[\"" + word() + "\",\""
            + word() + "\",\"" + word() + "\"],\"owner\":{\"login\":\"" + word()
            + "\",\"created\":\"2026-12-16T10:00:00Z\",\"score\":" + QByteArray::number(pick(random))
            + ",\"note\":null,\"history\":[[1,2,3],{},[]]}}";
    }
    document += "\n]\n";
    return document;
}

struct Figures {
    qsizetype bytes = 0;
};

Figures& figures()
{
    static Figures shared;
    return shared;
}

QString documentPath()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("document.json"));
        QFile out(file);
        const QByteArray document = generatedDocument();
        figures().bytes = document.size();
        if (!out.open(QIODevice::WriteOnly) || out.write(document) != document.size())
            return QString();
        return file;
    }();
    return path;
}

// The file is mapped, as jq streams it: neither pays for a copy in memory.
QByteArrayView mappedDocument()
{
    static QFile file(documentPath());
    static const uchar* mapped = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    return mapped ? QByteArrayView(mapped, file.size()) : QByteArrayView();
}

} // namespace

static void JsonPrettyPrintBesideJq(benchmark::State& state)
{
    const QByteArrayView bytes = mappedDocument();
    if (bytes.isEmpty()) {
        state.SkipWithError("could not map the document");
        return;
    }
    bool parsed = true;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            const JsonFormatter::Printed printed = JsonFormatter::reformatUtf8(bytes, true);
            parsed = parsed && std::holds_alternative<QByteArray>(printed);
        });
    };
    const auto jq = [&] { return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral("."), documentPath()}); };
    ours();
    jq();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq);
    if (!parsed) {
        state.SkipWithError("the document did not parse");
        return;
    }
    Bench::reportPairs("JSON pretty print of 25 MB into memory (Format JSON)", "jq", pairs, {0.05, std::nullopt, "time <= 0.05x jq (20x its throughput) in every pair", true},
                       "warm (mapped file)");
    state.counters["MB_per_s"] = double(figures().bytes) / 1e6 / Bench::medianOf(pairs.column(pairs.ours, &Bench::RunCost::wallSeconds));
}
BENCHMARK(JsonPrettyPrintBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

static void JsonStreamedInOnePassToDevNull(benchmark::State& state)
{
    const QByteArrayView bytes = mappedDocument();
    if (bytes.isEmpty()) {
        state.SkipWithError("could not map the document");
        return;
    }
    for (auto _ : state) {
        QFile nowhere(QProcess::nullDevice());
        if (!nowhere.open(QIODevice::WriteOnly) || JsonFormatter::reformat(bytes, true, nowhere)) {
            state.SkipWithError("the document did not parse");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * figures().bytes);
}
BENCHMARK(JsonStreamedInOnePassToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The value in memory first, as the inspector's tree needs it.
static void JsonParseValueThenPrettyPrint(benchmark::State& state)
{
    const QByteArrayView bytes = mappedDocument();
    if (bytes.isEmpty()) {
        state.SkipWithError("could not map the document");
        return;
    }
    for (auto _ : state) {
        const JsonFormatter::Parsed parsed = JsonFormatter::parse(bytes);
        const auto* value = std::get_if<JsonValue>(&parsed);
        if (!value) {
            state.SkipWithError("the document did not parse");
            return;
        }
        benchmark::DoNotOptimize(JsonFormatter::formatUtf8(*value, true).size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * figures().bytes);
}
BENCHMARK(JsonParseValueThenPrettyPrint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

