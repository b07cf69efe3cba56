// RecentFilesScanner::scan of a Downloads-like folder of 20,000 files, kept to
// the 400 newest, next to `find -newermt` selecting the same 400 files in the
// same folder (both served from the page cache after the first pass). The
// time ratio find / scan is what matters; both count the files they chose.
#include "Base/Files/FileDescriptor.h"
#include "Base/Process/Subprocess.h"
#include "Features/RecentFiles/RecentFilesScanner.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int fileCount = 20000;
constexpr int kept = 400;
constexpr qint64 newest = 1'700'000'000;

// File i was modified i minutes before the newest, so the 400 newest are
// those modified after newest − 400 minutes.
class Downloads {
public:
    Downloads()
    {
        for (int index = 0; index < fileCount; ++index) {
            const QByteArray path = QFile::encodeName(m_root.path()) + "/download-" + QByteArray::number(index) + ".bin";
            const Base::FileDescriptor descriptor(::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            if (descriptor.isValid())
                (void)::write(descriptor.get(), "data", 4);
            const timespec when{time_t(newest - qint64(index) * 60), 0};
            const timespec times[2]{when, when};
            ::utimensat(AT_FDCWD, path.constData(), times, 0);
        }
    }

    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

const Downloads& downloads()
{
    static const Downloads instance;
    return instance;
}

void RecentFilesScan(benchmark::State& state)
{
    const QList<Features::RecentFiles::WatchedFolder> folders{{downloads().path(), QStringLiteral("Downloads")}};
    qsizetype found = 0;
    for (auto _ : state) {
        const auto result = Features::RecentFiles::RecentFilesScanner::scan(folders, kept);
        found = result.files.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["files"] = double(found);
}
BENCHMARK(RecentFilesScan)->Unit(benchmark::kMillisecond)->UseRealTime();

void FindNewerThan(benchmark::State& state)
{
    const QString since = QStringLiteral("@") + QString::number(newest - kept * 60);
    qsizetype found = 0;
    for (auto _ : state) {
        const auto output = Base::Subprocess::run(QStringLiteral("/usr/bin/find"),
                                                  {downloads().path(), QStringLiteral("-mindepth"), QStringLiteral("1"),
                                                   QStringLiteral("-maxdepth"), QStringLiteral("1"),
                                                   QStringLiteral("-newermt"), since},
                                                  60);
        found = output ? output->standardOut.count(u'\n') : -1;
        benchmark::DoNotOptimize(found);
    }
    state.counters["files"] = double(found);
}
BENCHMARK(FindNewerThan)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
