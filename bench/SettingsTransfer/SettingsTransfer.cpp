// A 5 MB settings export (the 134 keys and four 1 MB lists): reading and
// checking it beside `plistutil -i` converting the same file in the same run.
// Reading should be no slower than the converter.
//
// Then the problem report's log: our own entries of the last hour, the last
// 600, read through the journal sink and made into the report's text, beside
// `journalctl` asked for the same entries. That needs a journal:
// bench/PrivateJournal.sh runs this program beside one of its own. Without
// one, the sink's in-memory fallback is measured alone and the line says so.
#include "Features/ProblemReport/DiagnosticReport.h"
#include "Features/SettingsTransfer/SettingsArchive.h"
#include "Platform/Log/JournalLogSink.h"
#include "Platform/Settings/SettingsDocument.h"
#include "Support/PairedRuns.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

using Features::SettingsTransfer::SettingsArchive;
using Platform::SettingsValue;

namespace {

// A list file of about 1 MB: records with a switch, as the tunnels keep them.
QByteArray benchList(int seed)
{
    QJsonArray records;
    for (int index = 0; records.size() < 6900; ++index)
        records.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("%1-%2").arg(seed).arg(index)},
                                   {QStringLiteral("name"), QStringLiteral("Record %1 with a longer name to fill").arg(index)},
                                   {QStringLiteral("host"), QStringLiteral("host-%1.example.org").arg(index)},
                                   {QStringLiteral("startsAtLaunch"), index % 2 == 0},
                                   {QStringLiteral("isEnabled"), index % 3 == 0}});
    return QJsonDocument(records).toJson(QJsonDocument::Compact);
}

struct BenchArchive {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("bench.tessarysettings"));
    QByteArray bytes;

    BenchArchive()
    {
        SettingsValue::Dictionary settings;
        int number = 0;
        for (const QString& key : SettingsArchive::exportableKeys()) {
            ++number;
            settings.insert(key, key.contains(QLatin1String("Shortcut")) ? SettingsValue(QByteArray("{\"keyCode\":49}"))
                                 : key.endsWith(QLatin1String("enabled")) ? SettingsValue(true)
                                                                          : SettingsValue(qint64(number)));
        }
        SettingsValue::Dictionary files;
        int seed = 0;
        for (const QString& name : SettingsArchive::allowedFiles())
            files.insert(name, benchList(++seed));
        bytes = *Platform::SettingsDocument::xml({{QStringLiteral("format"), QStringLiteral("com.tessary.settings")},
                                                      {QStringLiteral("version"), 1},
                                                      {QStringLiteral("settings"), settings},
                                                      {QStringLiteral("files"), files}});
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark's archive");
    }
};

BenchArchive& benchArchive()
{
    static BenchArchive archive;
    return archive;
}

void BM_SettingsArchiveRead(benchmark::State& state)
{
    const QByteArray& bytes = benchArchive().bytes;
    for (auto _ : state) {
        QFile file(benchArchive().path);
        file.open(QIODevice::ReadOnly);
        auto contents = SettingsArchive::read(file.readAll());
        if (!contents.ok() || contents->files.size() != 4)
            qFatal("the benchmark's archive did not read");
        benchmark::DoNotOptimize(contents);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SettingsArchiveRead)->Unit(benchmark::kMillisecond);

void BM_PlistutilConvert(benchmark::State& state)
{
    const QByteArray input = benchArchive().path.toLocal8Bit();
    const QByteArray output = benchArchive().folder.filePath(QStringLiteral("converted.plist")).toLocal8Bit();
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const char* argv[] = {"plistutil", "-i", input.constData(), "-o", output.constData(), nullptr};
            ::execvp("plistutil", const_cast<char* const*>(argv));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            qFatal("plistutil failed");
    }
    state.SetBytesProcessed(state.iterations() * benchArchive().bytes.size());
}
BENCHMARK(BM_PlistutilConvert)->Unit(benchmark::kMillisecond);

constexpr int reportLogEntries = 2000;
constexpr int reportLogLines = 600;

void BM_ReportLogBesideJournalctl(benchmark::State& state)
{
    const bool journal = ::access("/run/systemd/journal/socket", W_OK) == 0;
    Platform::Linux::JournalLogSink sink;
    const QDateTime written = QDateTime::currentDateTime();
    for (int index = 0; index < reportLogEntries; ++index)
        sink.write({written, QStringLiteral("com.tessary.app"), QStringLiteral("app"), Base::LogLevel::notice,
                    QStringLiteral("Bench entry %1 with a sentence of about the usual length").arg(index)});
    const auto read = [&sink] {
        return Features::ProblemReport::DiagnosticReport::logText(
            sink.entriesSince(QDateTime::currentDateTime().addSecs(-3600), reportLogLines), reportLogLines);
    };
    // The journal takes the entries in a moment of its own.
    for (int wait = 0; journal && wait < 100 && sink.entriesSince(written.addSecs(-1)).size() < reportLogEntries; ++wait)
        ::usleep(50000);
    QString text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text = read());
    const qsizetype lines = text.count(u'\n') + (text.isEmpty() ? 0 : 1);
    if (!text.contains(QStringLiteral("Bench entry %1 ").arg(reportLogEntries - 1))) {
        state.SkipWithError("the newest entry is not in the report's log");
        return;
    }
    if (!journal) {
        const Bench::RunCost ours = Bench::timeInProcess([&] { text = read(); });
        Bench::addLine("MEASURE Problem report log read, last 600 of 2000 entries | ours "
                       + Bench::duration(ours.wallSeconds) + " from the in-memory fallback, " + std::to_string(lines)
                       + " lines | journalctl not run: no journal is reachable (run under bench/PrivateJournal.sh)"
                       + " | goal no slower than journalctl | NOT MEASURED | load "
                       + Bench::formatted("%.1f", Bench::loadAverage()));
        return;
    }
    const Bench::Pairs pairs = Bench::runPairs(
        [&] { return Bench::timeInProcess([&] { text = read(); }); },
        [] {
            return Bench::timeProgram(QStringLiteral("/usr/bin/journalctl"),
                                      {QStringLiteral("SYSLOG_IDENTIFIER=tessary"), QStringLiteral("--since"),
                                       QStringLiteral("-60 min"), QStringLiteral("-n"), QString::number(reportLogLines),
                                       QStringLiteral("--no-pager"), QStringLiteral("-o"), QStringLiteral("short-iso")});
        });
    Bench::reportPairs("Problem report log read, last 600 of 2000 journal entries (" + std::to_string(lines)
                           + " lines)",
                       "journalctl", pairs, {1, std::nullopt, "no slower than journalctl"}, Bench::cacheState(false));
}
BENCHMARK(BM_ReportLogBesideJournalctl)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
