#include "Features/Environment/PathInspector.h"

#include <QFileInfo>
#include <QSet>

namespace Features::Environment {

namespace {

// The comparison form of an absolute entry: trailing slashes off, "/" kept.
QString normalisedPathEntry(QString entry)
{
    while (entry.size() > 1 && entry.endsWith(u'/'))
        entry.chop(1);
    return entry;
}

} // namespace

PathInspector::Facts PathInspector::Facts::real()
{
    return {[](const QString& path) { return QFileInfo::exists(path); },
            [](const QString& path) { return QFileInfo(path).isDir(); }};
}

QList<PathEntry> PathInspector::inspect(const QString& path, const Facts& facts)
{
    QList<PathEntry> entries;
    QSet<QString> seen;
    const QStringList components = path.split(u':');
    for (qsizetype position = 0; position < components.size(); ++position) {
        const QString& component = components[position];
        PathEntry entry{int(position), component, {}};
        if (component.isEmpty()) {
            entry.issues = {PathIssue::empty};
        } else if (!component.startsWith(u'/')) {
            entry.issues = {PathIssue::relative};
        } else {
            const QString normalised = normalisedPathEntry(component);
            if (seen.contains(normalised))
                entry.issues << PathIssue::duplicate;
            else
                seen.insert(normalised);
            if (!facts.exists(component))
                entry.issues << PathIssue::missing;
            else if (!facts.isDirectory(component))
                entry.issues << PathIssue::notADirectory;
        }
        entries << entry;
    }
    return entries;
}

std::optional<QString> PathInspector::summary(const QList<PathEntry>& entries)
{
    static constexpr PathIssue order[] = {PathIssue::empty, PathIssue::relative, PathIssue::notADirectory,
                                          PathIssue::missing, PathIssue::duplicate};
    QStringList parts;
    for (PathIssue kind : order) {
        qsizetype count = 0;
        for (const PathEntry& entry : entries)
            count += entry.issues.count(kind);
        if (count > 0)
            parts << QString::number(count) + u' ' + summaryWord(kind);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

} // namespace Features::Environment
