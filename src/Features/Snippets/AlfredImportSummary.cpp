#include "Features/Snippets/AlfredImportSummary.h"

#include "Features/Snippets/AlfredImportPlan.h"

namespace Features::Snippets {

namespace {

// "1 snippet", "2 snippets".
QString alfredCounted(int count, const QString& noun)
{
    return QString::number(count) + u' ' + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QList<AlfredImportSummary::Line> AlfredImportSummary::lines(const AlfredImportPlan& plan)
{
    QList<Line> lines{{alfredCounted(plan.enabledCount(), QStringLiteral("snippet")) + QStringLiteral(" ready to expand"),
                       QStringLiteral("checkmark.circle"), Tone::green}};
    if (const int off = plan.switchedOffCount(); off > 0)
        lines.append({alfredCounted(off, QStringLiteral("snippet"))
                          + QStringLiteral(" imported switched off, each with its reason below"),
                      QStringLiteral("pause.circle"), Tone::orange});
    if (const int duplicates = plan.duplicateCount(); duplicates > 0)
        lines.append({alfredCounted(duplicates, QStringLiteral("snippet")) + QStringLiteral(" already here, left out"),
                      QStringLiteral("equal.circle"), Tone::secondary});
    if (const int adjusted = plan.adjustedPlaceholderCount(); adjusted > 0)
        lines.append({alfredCounted(adjusted, QStringLiteral("date or time placeholder"))
                          + QStringLiteral(" changed to Tessary's nearest"),
                      QStringLiteral("calendar"), Tone::secondary});
    if (const int kept = plan.keptPlaceholderCount(); kept > 0)
        lines.append({alfredCounted(kept, QStringLiteral("Alfred placeholder"))
                          + QStringLiteral(" Tessary does not have, typed as written"),
                      QStringLiteral("curlybraces"), Tone::orange});
    if (plan.unreadable > 0)
        lines.append({alfredCounted(plan.unreadable, QStringLiteral("file")) + QStringLiteral(" in the archive ")
                          + (plan.unreadable == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                          + QStringLiteral(" not a snippet"),
                      QStringLiteral("questionmark.circle"), Tone::secondary});
    return lines;
}

AlfredImportSummary::Row AlfredImportSummary::row(const AlfredImportItem& item)
{
    Row row;
    if (item.isDuplicate) {
        row.symbol = QStringLiteral("equal.circle");
        row.tone = Tone::secondary;
    } else if (item.snippet.isEnabled) {
        row.symbol = QStringLiteral("checkmark.circle.fill");
        row.tone = Tone::green;
    } else {
        row.symbol = QStringLiteral("pause.circle");
        row.tone = Tone::orange;
    }
    row.trigger = item.snippet.trigger.isEmpty() ? QStringLiteral("no trigger") : item.snippet.trigger;
    row.name = item.name;
    row.expansion = QString(item.snippet.expansion).replace(u'\n', u' ');
    row.reason = item.reason;
    if (!item.keptPlaceholders.isEmpty())
        row.keptPlaceholders = QStringLiteral("Typed as written: ") + item.keptPlaceholders.join(u' ');
    return row;
}

QString AlfredImportSummary::importTitle(const AlfredImportPlan& plan)
{
    const qsizetype count = plan.importing().size();
    return count > 0 ? QStringLiteral("Import ") + QString::number(count) : QStringLiteral("Nothing to Import");
}

bool AlfredImportSummary::canImport(const AlfredImportPlan& plan)
{
    return plan.duplicateCount() < plan.items.size();
}

} // namespace Features::Snippets
