#include "Features/Automation/AutomationActivityModel.h"

namespace Features::Automation {

AutomationActivityModel::Entry AutomationActivityModel::entry(const AutomationRun& run, const QLocale& locale)
{
    using Kind = AutomationRun::Outcome::Kind;
    // The locale's own time with its seconds, without the zone its long
    // format may add.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(u's'))
        format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    Entry entry{run.id, Icon::running, run.ruleName, run.cause, locale.toString(run.date.toLocalTime().time(), format),
                {}, {}};
    switch (run.outcome.kind) {
    case Kind::finished:
        entry.icon = Icon::finished;
        for (const AutomationRun::ActionResult& result : run.outcome.results) {
            const bool failed = result.failure.has_value();
            if (failed)
                entry.icon = Icon::warning;
            entry.lines.append({failed, result.summary, failed ? *result.failure : result.note.value_or(QString())});
        }
        break;
    case Kind::skipped:
        entry.icon = Icon::skipped;
        entry.status = QStringLiteral("Skipped: ") + run.outcome.reason;
        break;
    case Kind::running: entry.status = QStringLiteral("Running"); break;
    }
    return entry;
}

QList<AutomationActivityModel::Entry> AutomationActivityModel::entries(const QList<AutomationRun>& log,
                                                                       const QLocale& locale)
{
    QList<Entry> list;
    list.reserve(log.size());
    for (const AutomationRun& run : log)
        list.append(entry(run, locale));
    return list;
}

} // namespace Features::Automation
