#include "Support/ServerFailure.h"

#include "Support/Eventually.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

// Xorg writes its whole banner first; what went wrong is at the end.
constexpr qsizetype printedLinesKept = 10;

QString lastPrintedLines(const QString& printedFile)
{
    QFile file(printedFile);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(it printed nothing)");
    QStringList lines = QString::fromLocal8Bit(file.readAll()).trimmed().split(u'\n');
    if (lines.size() > printedLinesKept)
        lines = lines.mid(lines.size() - printedLinesKept);
    const QString printed = lines.join(u'\n').trimmed();
    return printed.isEmpty() ? QStringLiteral("(it printed nothing)") : printed;
}

} // namespace

QString serverFailure(const QString& program, QProcess& server, const QString& awaited, const QString& printedFile)
{
    // A server that closed its output is about to be reaped.
    server.waitForFinished(100);
    const QString printed = lastPrintedLines(printedFile);
    if (server.state() != QProcess::NotRunning)
        return QStringLiteral("%1 had not given %2 after %3 ms: %4").arg(program, awaited).arg(eventuallyTimeoutMs).arg(printed);
    if (server.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("%1 crashed before it gave %2: %3").arg(program, awaited, printed);
    return QStringLiteral("%1 exited with status %2 before it gave %3: %4")
        .arg(program)
        .arg(server.exitCode())
        .arg(awaited, printed);
}
