// DuplicateScanner::scanReport on a generated tree of a few GB (files of 1 to
// 16 MiB: groups of copies, files of one size that differ after their first
// 64 KiB, hard links, and small files), in turns with `jdupes -r -Q` on the
// same tree (goal: faster in every run, with at most 1.5 times its CPU), and
// beside rmlint; all warm unless TESSARY_BENCH_COLD=1. Each finds the same
// number of groups (the "groups" counters). TESSARY_BENCH_DUPLICATE_MB sets
// the tree's size (2048 unless given). The scanner reads as the storage
// service has it read there: one disk reader where the drive says it spins
// (the "disk_readers" counter, 0 for no limit).
#include "Base/Files/FileDescriptor.h"
#include "Base/Process/Subprocess.h"
#include "Features/Storage/Duplicates/DuplicateScanner.h"
#include "Platform/Storage/LinuxBlockDevices.h"
#include "Support/PairedRuns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <random>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

qint64 wantedBytes()
{
    bool ok = false;
    const int megabytes = qEnvironmentVariableIntValue("TESSARY_BENCH_DUPLICATE_MB", &ok);
    return (ok && megabytes > 0 ? megabytes : 2048) * mebibyte;
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    const Base::FileDescriptor file(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.isValid())
        (void)::write(file.get(), contents.constData(), size_t(contents.size()));
}

// Every fourth file has two or three copies elsewhere; every fourth has a
// partner of its size that differs after 64 KiB; some get a hard link; a
// hundred small files per folder stay below the minimum.
class DuplicateTree {
public:
    DuplicateTree()
    {
        std::mt19937_64 random(7);
        qint64 written = 0;
        for (int index = 0; written < wantedBytes(); ++index) {
            const qint64 size = mebibyte + qint64(random() % quint64(15 * mebibyte));
            QByteArray contents(size, '\0');
            for (qint64 offset = 0; offset + 8 <= size; offset += 4096) {
                const quint64 value = random();
                std::memcpy(contents.data() + offset, &value, 8);
            }
            const QString folder = QStringLiteral("d%1/e%2").arg(index % 13).arg(index % 7);
            const QString path = m_root.filePath(folder + QStringLiteral("/file%1.bin").arg(index));
            writeFile(path, contents);
            written += size;
            if (index % 4 == 0) {
                for (int copy = 0; copy < 1 + index % 3 && written < wantedBytes(); ++copy) {
                    writeFile(m_root.filePath(QStringLiteral("copies%1/c%2-%3.bin").arg(copy).arg(index).arg(copy)), contents);
                    written += size;
                }
            } else if (index % 4 == 1) {
                contents[size - 1] = char(contents[size - 1] + 1);
                writeFile(m_root.filePath(QStringLiteral("near/n%1.bin").arg(index)), contents);
                written += size;
            } else if (index % 4 == 2) {
                QDir().mkpath(m_root.filePath(QStringLiteral("links")));
                ::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(m_root.filePath(QStringLiteral("links/l%1.bin").arg(index))).constData());
            }
            if (index % 10 == 0) {
                for (int small = 0; small < 100; ++small)
                    writeFile(m_root.filePath(QStringLiteral("small/s%1-%2").arg(index).arg(small)), QByteArray(2000, char(small)));
            }
        }
    }

    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

const DuplicateTree& duplicateTree()
{
    static const DuplicateTree tree;
    return tree;
}

// Groups of fdupes-style output: blocks of lines between blank lines.
int fdupesGroups(const QString& output)
{
    int groups = 0;
    bool inGroup = false;
    for (const QString& line : output.split(u'\n')) {
        if (!line.trimmed().isEmpty() && !inGroup)
            ++groups;
        inGroup = !line.trimmed().isEmpty();
    }
    return groups;
}

const QStringList& jdupesArguments()
{
    static const QStringList arguments{QStringLiteral("-r"), QStringLiteral("-Q"), QStringLiteral("-X"),
                                       QStringLiteral("size+=:1M"), duplicateTree().path()};
    return arguments;
}

void DuplicateScanBesideJdupes(benchmark::State& state)
{
    const QString root = duplicateTree().path();
    QThreadPool pool;
    Platform::Linux::LinuxBlockDevices drives;
    struct stat status {};
    const int readers = ::stat(QFile::encodeName(root).constData(), &status) == 0
                                && drives.isRotational(quint64(status.st_dev)).value_or(false)
                            ? 1
                            : 0;
    Features::Storage::DuplicateScanResult result;
    const bool cold = Bench::wantsColdRuns() && Bench::dropCaches();
    const auto scan = [&] {
        if (cold)
            Bench::dropCaches();
        return Bench::timeInProcess([&] {
            result = Features::Storage::DuplicateScanner::scanReport(root,
                Features::Storage::DuplicateScanner::minimumBytes, {}, {}, {&pool, nullptr, readers});
        });
    };
    QTemporaryDir output;
    const QString listing = output.filePath(QStringLiteral("jdupes.txt"));
    const auto jdupes = [&] {
        if (cold)
            Bench::dropCaches();
        return Bench::timeProgram(QStringLiteral("/usr/bin/jdupes"), jdupesArguments(), listing);
    };
    if (!cold) {
        scan();
        jdupes();
    }
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(scan, jdupes);
    Bench::reportPairs("duplicate scan of " + std::to_string(wantedBytes() / mebibyte) + " MiB", "jdupes", pairs,
                       {1.0, 1.5, "wall < 1.0x jdupes, cpu <= 1.5x jdupes"}, Bench::cacheState(cold));
    QFile written(listing);
    state.counters["groups"] = double(result.groups.size());
    state.counters["disk_readers"] = readers;
    state.counters["jdupes_groups"] = written.open(QIODevice::ReadOnly) ? double(fdupesGroups(QString::fromLocal8Bit(written.readAll()))) : -1;
}
BENCHMARK(DuplicateScanBesideJdupes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void RunTool(benchmark::State& state, const QString& program, const QStringList& arguments)
{
    int groups = 0;
    for (auto _ : state) {
        const auto output = Base::Subprocess::run(program, arguments, 3600);
        groups = output ? fdupesGroups(output->standardOut) : -1;
    }
    state.counters["groups"] = double(groups);
}

void Rmlint(benchmark::State& state)
{
    RunTool(state, QStringLiteral("/usr/bin/rmlint"),
            {QStringLiteral("-T"), QStringLiteral("df"), QStringLiteral("--hidden"), QStringLiteral("--no-hardlinked"),
             QStringLiteral("--size"), QStringLiteral("1MB"), QStringLiteral("-o"), QStringLiteral("fdupes"),
             duplicateTree().path()});
}
BENCHMARK(Rmlint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
