// DirectorySizer::measure on a tree of 100,000 files next to `du -s` on the
// same tree (cached in memory after the first pass for both). The time ratio
// du / sizer is what matters; both report the bytes they found, which agree.
#include "Base/Files/DirectorySizer.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/Process/Subprocess.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 100 folders of 10 subfolders of 100 files, 1 to 6000 bytes each.
class Tree {
public:
    Tree()
    {
        const QByteArray contents(6000, 'x');
        int counter = 0;
        for (int top = 0; top < 100; ++top) {
            const QByteArray topPath = QFile::encodeName(m_root.path()) + "/t" + QByteArray::number(top);
            ::mkdir(topPath.constData(), 0700);
            for (int middle = 0; middle < 10; ++middle) {
                const QByteArray middlePath = topPath + "/m" + QByteArray::number(middle);
                ::mkdir(middlePath.constData(), 0700);
                for (int leaf = 0; leaf < 100; ++leaf) {
                    const QByteArray filePath = middlePath + "/file-" + QByteArray::number(leaf) + ".dat";
                    const Base::FileDescriptor descriptor(::open(filePath.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                    const size_t size = 1 + size_t(counter++ * 7919) % size_t(contents.size());
                    if (descriptor.isValid())
                        (void)::write(descriptor.get(), contents.constData(), size);
                }
            }
        }
    }

    QString path() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

const Tree& tree()
{
    static const Tree instance;
    return instance;
}

void DirectorySizerMeasure(benchmark::State& state)
{
    const QString root = tree().path();
    Base::DirectorySizer::Measurement measured;
    for (auto _ : state) {
        measured = Base::DirectorySizer::measure(root).value();
        benchmark::DoNotOptimize(measured);
    }
    state.counters["files"] = double(measured.files);
    state.counters["bytes"] = double(measured.bytes);
}
BENCHMARK(DirectorySizerMeasure)->Unit(benchmark::kMillisecond)->UseRealTime();

void DuSummarise(benchmark::State& state)
{
    const QString root = tree().path();
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto output = Base::Subprocess::run(QStringLiteral("/usr/bin/du"),
                                            {QStringLiteral("-s"), QStringLiteral("--block-size=1"), root}, 60);
        bytes = output ? output->standardOut.section(u'\t', 0, 0).toLongLong() : -1;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(DuSummarise)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
