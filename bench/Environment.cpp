// The environment page's tool versions: readTools over 15 fixture tools
// that each take 200 ms to answer, all at once on the page's pool, beside a
// shell loop running the same 15 commands one after another.
#include "Features/Environment/Toolchain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

constexpr int toolCount = 15;

struct SlowTools {
    QTemporaryDir folder;
    QList<Features::Environment::Tool> tools;

    SlowTools()
    {
        for (int index = 0; index < toolCount; ++index) {
            const QString name = QStringLiteral("tool%1").arg(index);
            QFile script(folder.filePath(name));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nsleep 0.2\necho \"" + name.toUtf8() + " version 1." + QByteArray::number(index) + ".0\"\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            tools.append({name, name, name, {QStringLiteral("--version")}});
        }
    }
};

SlowTools& slowTools()
{
    static SlowTools made;
    return made;
}

void ReadToolsInParallel(benchmark::State& state)
{
    QThreadPool pool;
    pool.setMaxThreadCount(16); // as the environment feature's pool
    const QString path = slowTools().folder.path() + QStringLiteral(":/usr/bin:/bin");
    qsizetype versions = 0;
    for (auto _ : state) {
        versions = 0;
        for (const auto& tool : Features::Environment::Toolchain::readTools(slowTools().tools, path, pool))
            versions += tool.version.has_value();
    }
    state.counters["versions"] = double(versions);
}
BENCHMARK(ReadToolsInParallel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Anchor: the same fifteen commands from a shell, one after another.
void ShellLoopOneAfterAnother(benchmark::State& state)
{
    QString loop = QStringLiteral("PATH='%1':/usr/bin:/bin; for t in").arg(slowTools().folder.path());
    for (const auto& tool : slowTools().tools)
        loop += u' ' + tool.command;
    loop += QStringLiteral("; do \"$t\" --version; done");
    for (auto _ : state) {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), loop});
        shell.waitForFinished(30000);
    }
}
BENCHMARK(ShellLoopOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
