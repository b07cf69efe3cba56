// A 5 MB settings export (the 134 keys and four 1 MB lists): reading and
// checking it beside `plistutil -i` converting the same file in the same run.
// Reading should be no slower than the converter.
#include "Features/SettingsTransfer/SettingsArchive.h"
#include "Platform/Settings/PropertyListDocument.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

using Features::SettingsTransfer::SettingsArchive;
using Platform::PropertyListValue;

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
        PropertyListValue::Dictionary settings;
        int number = 0;
        for (const QString& key : SettingsArchive::exportableKeys()) {
            ++number;
            settings.insert(key, key.contains(QLatin1String("Shortcut")) ? PropertyListValue(QByteArray("{\"keyCode\":49}"))
                                 : key.endsWith(QLatin1String("enabled")) ? PropertyListValue(true)
                                                                          : PropertyListValue(qint64(number)));
        }
        PropertyListValue::Dictionary files;
        int seed = 0;
        for (const QString& name : SettingsArchive::allowedFiles())
            files.insert(name, benchList(++seed));
        bytes = *Platform::PropertyListDocument::xml({{QStringLiteral("format"), QStringLiteral("com.tessary.settings")},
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

} // namespace
