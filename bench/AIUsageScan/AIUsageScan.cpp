// The scan of the AI tools' session records beside jq: a generated history
// of 1 GiB (400 Claude Code and 100 Codex files over eight days, 40 % of the
// lines counted, lines up to 2 MB), a cold scan and summary in turns with
// `jq -c 'select(.type=="assistant") | .message.usage'` over the same files;
// the scan's peak memory above the events it keeps; a warm scan and its
// summary, as the service makes them, after 100 lines were appended to 10
// files; and a scan with nothing changed.
// TESSARY_AIUSAGE_BENCH_MIB sets another size of history.
#include "Features/AIUsage/UsageScanner.h"
#include "Features/AIUsage/UsageSummary.h"
#include "Features/AIUsage/UsageTally.h"
#include "Support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

using namespace Features::AIUsage;

namespace {

QByteArray aiBenchTimestamp(const QDateTime& at)
{
    return at.toString(Qt::ISODateWithMs).toUtf8();
}

// One record line of about `size` bytes; counted ones carry their usage.
QByteArray aiBenchLine(bool claude, bool counted, int64_t size, const QDateTime& at, int serial)
{
    const QByteArray padding(std::max<int64_t>(0, size - 300), 'a');
    if (claude && counted)
        return R"({"type":"assistant","timestamp":")" + aiBenchTimestamp(at) + R"(","requestId":"req_)"
               + QByteArray::number(serial) + R"(","sessionId":"s","cwd":"/home/me/src/shop","message":{"id":"msg_)"
               + QByteArray::number(serial) + R"(","model":"claude-sonnet-4","content":[{"type":"text","text":")" + padding
               + R"("}],"usage":{"input_tokens":12,"output_tokens":345,"cache_creation_input_tokens":1200,"cache_read_input_tokens":45000}}})" "\n";
    if (claude)
        return R"({"type":"user","timestamp":")" + aiBenchTimestamp(at) + R"(","message":{"role":"user","content":")"
               + padding + "\"}}\n";
    if (counted)
        return R"({"timestamp":")" + aiBenchTimestamp(at) + R"(","type":"event_msg","payload":{"type":"token_count","info":{"last_token_usage":{"input_tokens":900,"cached_input_tokens":600,"output_tokens":80},"total_token_usage":{"total_tokens":)"
               + QByteArray::number(serial) + R"(}},"rate_limits":{"primary":{"used_percent":12.5,"window_minutes":300},"note":")"
               + padding + "\"}}}\n";
    return R"({"timestamp":")" + aiBenchTimestamp(at) + R"(","type":"response_item","payload":{"type":"message","content":")"
           + padding + "\"}}\n";
}

struct AIBenchHistory {
    QTemporaryDir home{QDir::tempPath() + "/aiusage-bench-XXXXXX"};
    UsageScanner::Roots roots{home.path() + "/.claude/projects", home.path() + "/.codex/sessions"};
    QStringList files;
    int64_t bytes = 0;
    QDateTime now = QDateTime::currentDateTimeUtc();

    AIBenchHistory()
    {
        bool ok = false;
        const int64_t mebibytes = qEnvironmentVariableIntValue("TESSARY_AIUSAGE_BENCH_MIB", &ok);
        const int64_t total = (ok && mebibytes > 0 ? mebibytes : 1024) * 1024 * 1024;
        QRandomGenerator random(71);
        int serial = 0;
        for (int file = 0; file < 500; ++file) {
            const bool claude = file < 400;
            const QString folder = claude ? roots.claude + "/project-" + QString::number(file % 40)
                                          : roots.codex + "/2025/06/" + QString::number(file % 8);
            QDir().mkpath(folder);
            const QString path = folder + "/session-" + QString::number(file) + ".jsonl";
            const QDateTime modified = now.addSecs(-int64_t(file % 8) * 86400 - 3600);
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly))
                continue;
            int64_t written = 0;
            while (written < total / 500) {
                const bool big = random.bounded(400) == 0;
                const int64_t size = big ? random.bounded(1000000, 2000000) : random.bounded(400, 9000);
                const QDateTime at = modified.addSecs(-random.bounded(3600));
                const QByteArray line = aiBenchLine(claude, random.bounded(10) < 4, size, at, ++serial);
                out.write(line);
                written += line.size();
            }
            out.close();
            QFile touch(path);
            touch.open(QIODevice::ReadWrite);
            touch.setFileTime(modified.toLocalTime(), QFileDevice::FileModificationTime);
            files.append(path);
            bytes += written;
        }
    }
};

AIBenchHistory& aiBenchHistory()
{
    static AIBenchHistory history;
    return history;
}

int64_t aiBenchStatusKiB(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

void AIUsageScanBesideJq(benchmark::State& state)
{
    AIBenchHistory& history = aiBenchHistory();
    const QString jq = QStandardPaths::findExecutable("jq");
    if (jq.isEmpty()) {
        state.SkipWithError("jq is not installed (scripts/setup installs it)");
        return;
    }
    QStringList jqArguments{"-c", R"(select(.type=="assistant") | .message.usage)"};
    jqArguments += history.files;
    int64_t events = 0;
    for (auto _ : state) {
        const Bench::Pairs pairs = Bench::runPairs(
            [&] {
                return Bench::timeInProcess([&] {
                    UsageScanner scanner(history.roots);
                    const UsageScanner::Snapshot snapshot = scanner.scan(history.now);
                    benchmark::DoNotOptimize(
                        UsageTally().follow(snapshot.gathering, snapshot.events, snapshot.appended, history.now));
                    events = snapshot.events.size();
                });
            },
            [&] { return Bench::timeProgram(jq, jqArguments); });
        const double mib = double(history.bytes) / 1048576.0;
        Bench::reportPairs("AIUsageScan cold scan and summary of " + Bench::formatted("%.0f", mib) + " MiB ("
                               + std::to_string(events) + " replies)",
                           "jq", pairs, {0.2, std::nullopt, "at least 5x jq's throughput (ratio <= 0.2)"},
                           Bench::cacheState(false));
    }
}

void AIUsageScanMemory(benchmark::State& state)
{
    AIBenchHistory& history = aiBenchHistory();
    for (auto _ : state) {
        UsageScanner scanner(history.roots);
        const int64_t before = aiBenchStatusKiB("VmRSS:");
        QFile clear("/proc/self/clear_refs");
        const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
        clear.close();
        UsageScanner::Snapshot snapshot = scanner.scan(history.now);
        const int64_t peak = aiBenchStatusKiB("VmHWM:");
        const int64_t kept = aiBenchStatusKiB("VmRSS:");
        const double aboveKeptMiB = double(peak - std::max(kept, before)) / 1024.0;
        const bool held = reset && aboveKeptMiB <= 128;
        Bench::addLine("MEASURE AIUsageScan peak memory of a cold scan above the kept events | ours "
                       + Bench::formatted("%.1f MiB", aboveKeptMiB) + " (kept " + Bench::formatted("%.1f MiB", double(kept - before) / 1024.0)
                       + ", " + std::to_string(snapshot.events.size()) + " replies) | goal <= 128 MiB | "
                       + (held ? "HELD" : "MISSED") + " | load " + Bench::formatted("%.1f", Bench::loadAverage()));
    }
}

void AIUsageScanWarm(benchmark::State& state)
{
    AIBenchHistory& history = aiBenchHistory();
    UsageScanner scanner(history.roots);
    UsageTally tally;
    UsageScanner::Snapshot last;
    const auto scanAndSummary = [&] {
        last = scanner.scan(history.now);
        benchmark::DoNotOptimize(tally.follow(last.gathering, last.events, last.appended, history.now));
    };
    scanAndSummary();
    // A snapshot kept alive would make the next scan copy every event, as
    // the service never does: it lets go of each before the next.
    last = {};
    for (auto _ : state) {
        for (int file = 0; file < 10; ++file) {
            QFile out(history.files[file * 50]);
            out.open(QIODevice::Append);
            for (int line = 0; line < 10; ++line)
                out.write(aiBenchLine(file * 50 < 400, line % 2 == 0, 2000, history.now.addSecs(-5), 1000000 + line));
        }
        const Bench::RunCost appended = Bench::timeInProcess(scanAndSummary);
        Bench::reportFigure("AIUsageScan warm scan and summary after 100 lines appended to 10 files", appended.wallSeconds,
                            appended.cpuSeconds, 0.005, "", "<= 5 ms", Bench::cacheState(false));
        // What the summary alone would cost made afresh from every event.
        const Bench::RunCost fresh
            = Bench::timeInProcess([&] { benchmark::DoNotOptimize(UsageSummary::make(last.events, history.now)); });
        Bench::addLine("MEASURE AIUsageScan the same summary made afresh from " + std::to_string(last.events.size())
                       + " replies | " + Bench::duration(fresh.wallSeconds) + " | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
        last = {};
        UsageScanner::Snapshot unchanged;
        const Bench::RunCost idle = Bench::timeInProcess([&] { unchanged = scanner.scan(history.now); });
        Bench::addLine("MEASURE AIUsageScan scan with nothing changed | ours " + std::to_string(unchanged.bytesRead)
                       + " bytes read in " + Bench::duration(idle.wallSeconds) + " | goal 0 bytes | "
                       + (unchanged.bytesRead == 0 ? "HELD" : "MISSED") + " | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
    }
}

} // namespace

BENCHMARK(AIUsageScanMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(AIUsageScanBesideJq)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(AIUsageScanWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
