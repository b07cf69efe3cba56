#include "Features/ProblemReport/DiagnosticReport.h"

#include <QRegularExpression>

namespace Features::ProblemReport {

namespace {

bool diagnosticReportIsBlank(QChar character)
{
    return character.isSpace() || character == QChar(0x85);
}

QString diagnosticReportTrimmed(const QString& text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && diagnosticReportIsBlank(text.at(start)))
        ++start;
    while (end > start && diagnosticReportIsBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString diagnosticReportList(const QStringList& items)
{
    return items.isEmpty() ? QStringLiteral("none") : items.join(QStringLiteral(", "));
}

} // namespace

QString DiagnosticReport::appVersion(const std::optional<QString>& version, const std::optional<QString>& build)
{
    return version.value_or(QStringLiteral("dev")) + QStringLiteral(" (") + build.value_or(QStringLiteral("?"))
           + QLatin1Char(')');
}

QString DiagnosticReport::logText(const QList<Base::LogEntry>& entries, int maximumLines)
{
    QStringList lines;
    const qsizetype first = qMax<qsizetype>(0, entries.size() - qMax(0, maximumLines));
    for (qsizetype index = first; index < entries.size(); ++index) {
        const Base::LogEntry& entry = entries.at(index);
        QString message = entry.message;
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines.append(entry.time.toString(Qt::ISODateWithMs) + QLatin1Char(' ') + Base::logLevelName(entry.level)
                     + QStringLiteral(" [") + entry.category + QStringLiteral("] ") + message);
    }
    return lines.join(QLatin1Char('\n'));
}

QString DiagnosticReport::redact(const QString& text, const QString& home)
{
    if (home.isEmpty() || home == QLatin1String("/"))
        return text;
    QString folder = home;
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QRegularExpression expression(QRegularExpression::escape(folder)
                                        + QStringLiteral("(?![A-Za-z0-9_-]|\\.[A-Za-z0-9])"));
    if (!expression.isValid())
        return text;
    QString redacted = text;
    redacted.replace(expression, QStringLiteral("~"));
    return redacted;
}

QString DiagnosticReport::compose(const QString& description, const Facts& facts, const std::optional<QString>& log,
                                  const QString& home)
{
    const QString described = diagnosticReportTrimmed(description);
    QStringList lines{
        QStringLiteral("Tessary problem report"),
        QString(),
        QStringLiteral("What happened:"),
        described.isEmpty() ? QStringLiteral("(not described)") : described,
        QString(),
        QStringLiteral("Tessary ") + facts.appVersion,
        QStringLiteral("System ") + facts.system,
        QStringLiteral("Computer ") + facts.model + QStringLiteral(", ") + facts.chip + QStringLiteral(", ")
            + facts.memory,
        QStringLiteral("Sections on: ") + diagnosticReportList(facts.sections),
        QStringLiteral("Controls on: ") + diagnosticReportList(facts.controlsOn),
        QStringLiteral("Alerts set to warn when: ") + diagnosticReportList(facts.alertsOn),
    };
    if (log) {
        lines.append(QString());
        lines.append(QStringLiteral("Tessary's log, last hour:"));
        lines.append(log->isEmpty() ? QStringLiteral("(empty)") : *log);
    }
    return redact(lines.join(QLatin1Char('\n')), home);
}

} // namespace Features::ProblemReport
