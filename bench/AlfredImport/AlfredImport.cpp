// An Alfred collection of 5,000 snippets (a 5,000-entry ZIP with its
// info.plist): reading it in memory beside `unzip -q` extracting the same
// archive to a temporary folder in the same run, and planning the read
// collection against 200 snippets already there, which runs on the GUI
// thread. Reading should beat unzip; planning should stay under 200 ms.
#include "Features/Snippets/AlfredArchiveReader.h"
#include "Features/Snippets/AlfredImportPlan.h"
#include "Features/Snippets/Snippet.h"

#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using Features::Snippets::AlfredArchiveReader;
using Features::Snippets::AlfredCollection;
using Features::Snippets::AlfredImportPlan;
using Features::Snippets::Snippet;

namespace {

constexpr int benchSnippetCount = 5000;

QByteArray benchRecord(int number)
{
    const QString name = QStringLiteral("Snippet %1").arg(number);
    const QJsonObject fields{
        {QStringLiteral("name"), name},
        {QStringLiteral("keyword"), QStringLiteral("k%1x").arg(number)},
        {QStringLiteral("snippet"), QStringLiteral("Dear {clipboard},\nthank you for order %1 of {date:long}.\nBest regards")
                                        .arg(number)},
        {QStringLiteral("uid"), QStringLiteral("6E1A2B3C-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0'))},
        {QStringLiteral("dontautoexpand"), number % 10 == 0},
    };
    return QJsonDocument(QJsonObject{{QStringLiteral("alfredsnippet"), fields}}).toJson();
}

void addBenchMember(archive* writer, const QByteArray& name, const QByteArray& contents)
{
    const std::unique_ptr<archive_entry, void (*)(archive_entry*)> entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_size(entry.get(), contents.size());
    archive_write_header(writer, entry.get());
    archive_write_data(writer, contents.constData(), size_t(contents.size()));
}

// The collection as Alfred exports it: one JSON file per snippet and the settings.
struct BenchCollection {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Bench.alfredsnippets"));

    BenchCollection()
    {
        const std::unique_ptr<archive, int (*)(archive*)> writer(archive_write_new(), archive_write_free);
        archive_write_set_format_zip(writer.get());
        archive_write_set_bytes_in_last_block(writer.get(), 1);
        if (archive_write_open_filename(writer.get(), path.toLocal8Bit().constData()) != ARCHIVE_OK)
            qFatal("cannot write the benchmark's archive");
        addBenchMember(writer.get(), "info.plist",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>snippetkeywordprefix</key><string>;</string>"
                       "<key>snippetkeywordsuffix</key><string></string></dict></plist>\n");
        for (int number = 0; number < benchSnippetCount; ++number)
            addBenchMember(writer.get(), QStringLiteral("Snippet %1 [6E1A].json").arg(number).toUtf8(), benchRecord(number));
        archive_write_close(writer.get());
    }
};

BenchCollection& benchCollection()
{
    static BenchCollection collection;
    return collection;
}

void runUnzip(const QString& archive, const QString& into)
{
    const QByteArray archivePath = archive.toLocal8Bit();
    const QByteArray folderPath = into.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const char* argv[] = {"unzip", "-q", archivePath.constData(), "-d", folderPath.constData(), nullptr};
        ::execvp("unzip", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("unzip failed");
}

void BM_AlfredReadInMemory(benchmark::State& state)
{
    const QString path = benchCollection().path;
    for (auto _ : state) {
        auto read = AlfredArchiveReader().read(path);
        if (!read.ok() || read->entries.size() != benchSnippetCount)
            qFatal("the benchmark's collection did not read: %s", qPrintable(read.error()));
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * benchSnippetCount);
}
BENCHMARK(BM_AlfredReadInMemory)->Unit(benchmark::kMillisecond);

void BM_AlfredUnzipToTemporaryFolder(benchmark::State& state)
{
    const QString path = benchCollection().path;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        runUnzip(path, folder->path());
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * benchSnippetCount);
}
BENCHMARK(BM_AlfredUnzipToTemporaryFolder)->Unit(benchmark::kMillisecond);

void BM_AlfredPlanAgainstExistingSnippets(benchmark::State& state)
{
    const auto read = AlfredArchiveReader().read(benchCollection().path);
    if (!read.ok())
        qFatal("the benchmark's collection did not read");
    QList<Snippet> existing;
    for (int number = 0; number < 200; ++number)
        existing.append(Snippet{QUuid::createUuid(), QStringLiteral(";mine%1").arg(number), QStringLiteral("text"), true});
    for (auto _ : state) {
        const AlfredImportPlan plan = AlfredImportPlan::make(*read, existing);
        benchmark::DoNotOptimize(plan);
    }
    state.SetItemsProcessed(state.iterations() * benchSnippetCount);
}
BENCHMARK(BM_AlfredPlanAgainstExistingSnippets)->Unit(benchmark::kMillisecond);

} // namespace
