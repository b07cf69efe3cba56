#pragma once

#include "Support/PairedRuns.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <benchmark/benchmark.h>

namespace Bench {

// Runs the benchmarks `filter` names in a copy of this program with
// `environment` (a display of its own, a home of its own) and reports the
// measure lines the copy printed.
inline void runMeasuresInCopy(benchmark::State& state, const QProcessEnvironment& environment, const QString& filter,
                              int timeoutMs)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    for (auto _ : state) {
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=") + filter});
        child.waitForFinished(timeoutMs);
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("MEASURE "))
            addLine(line.toStdString());
}

} // namespace Bench
