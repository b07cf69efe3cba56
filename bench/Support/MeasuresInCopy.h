#pragma once

#include "Support/PairedRuns.h"

#include <QByteArray>
#include <QList>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <benchmark/benchmark.h>

namespace Bench {

inline constexpr char measuringCopyVariable[] = "TESSARY_BENCH_COPY";

// Whether this program is the copy runMeasuresInCopy started. A bench that
// wants a display and a home of its own asks this rather than whether a
// display is at hand: run under a display, it would otherwise measure in the
// caller's home.
inline bool isMeasuringCopy()
{
    return qEnvironmentVariableIsSet(measuringCopyVariable);
}

// The lines a copy of this program printed, run on the benchmarks `filter`
// names with `environment` (a display of its own, a home of its own).
inline QList<QByteArray> outputOfCopy(const QProcessEnvironment& environment, const QString& filter, int timeoutMs)
{
    QProcess child;
    QProcessEnvironment copy = environment;
    copy.insert(QString::fromLatin1(measuringCopyVariable), QStringLiteral("1"));
    child.setProcessEnvironment(copy);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--benchmark_filter=") + filter});
    child.waitForFinished(timeoutMs);
    return child.readAllStandardOutput().split('\n');
}

// Runs the benchmarks `filter` names in a copy of this program with
// `environment` and reports the measure lines the copy printed.
inline void runMeasuresInCopy(benchmark::State& state, const QProcessEnvironment& environment, const QString& filter,
                              int timeoutMs)
{
    QList<QByteArray> lines;
    for (auto _ : state)
        lines = outputOfCopy(environment, filter, timeoutMs);
    for (const QByteArray& line : std::as_const(lines))
        if (line.startsWith("MEASURE "))
            addLine(line.toStdString());
}

} // namespace Bench
