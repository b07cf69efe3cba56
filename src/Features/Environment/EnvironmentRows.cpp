#include "Features/Environment/EnvironmentRows.h"

#include "Features/Environment/PathInspector.h"
#include "Features/Environment/PathIssue.h"

namespace Features::Environment {

QStringList EnvironmentRows::warnings(bool usedFallbackPath, const std::optional<QString>& lastError)
{
    QStringList lines;
    if (usedFallbackPath)
        lines << QStringLiteral("Your login shell did not answer, so this is Tessary's own PATH rather than yours. "
                                "Tools you have may be missing from this list.");
    if (lastError)
        lines << *lastError;
    return lines;
}

QString EnvironmentRows::abbreviatingHome(const QString& text, const QString& home)
{
    QString folder = home;
    while (folder.endsWith(u'/'))
        folder.chop(1);
    if (folder.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(folder); at >= 0; at = text.indexOf(folder, at + folder.size())) {
        const qsizetype end = at + folder.size();
        // "/home/ann" is no part of "/home/anna/bin".
        if (end < text.size() && text[end] != u'/' && text[end] != u':')
            continue;
        result += QStringView(text).mid(from, at - from);
        result += u'~';
        from = end;
    }
    result += QStringView(text).mid(from);
    return result;
}

EnvironmentRows::ToolRow EnvironmentRows::tool(const ToolVersion& tool, const QString& home)
{
    ToolRow row;
    row.name = tool.tool.name;
    if (tool.version) {
        row.version = ToolRow::Version::number;
        row.versionText = *tool.version;
    } else if (tool.path) {
        row.version = ToolRow::Version::installed;
        row.versionText = QStringLiteral("installed");
    } else {
        row.versionText = QStringLiteral("not found");
    }
    row.path = tool.path ? abbreviatingHome(*tool.path, home) : QString();
    row.help = tool.raw.value_or(QString());
    row.canCopy = tool.version.has_value();
    row.canReveal = tool.path.has_value();
    return row;
}

EnvironmentRows::PathHeader EnvironmentRows::pathHeader(const QList<PathEntry>& entries)
{
    const std::optional<QString> summary = PathInspector::summary(entries);
    return {summary.value_or(QStringLiteral("Nothing wrong with it")), summary.has_value(),
            QString::number(entries.size()) + QStringLiteral(" entries")};
}

EnvironmentRows::PathRow EnvironmentRows::path(const PathEntry& entry, const QString& home)
{
    PathRow row{QString::number(entry.position),
                entry.raw.isEmpty() ? QStringLiteral("(empty)") : abbreviatingHome(entry.raw, home),
                !entry.issues.isEmpty(), {}};
    for (PathIssue issue : entry.issues)
        row.badges.append({summaryWord(issue), isSerious(issue)});
    return row;
}

QString EnvironmentRows::refusal(LocalService::Management::Kind management)
{
    switch (management) {
    case LocalService::Management::Kind::homebrew: return {};
    case LocalService::Management::Kind::homebrewAsRoot:
        return QStringLiteral("Started as root, so only an administrator can change it");
    case LocalService::Management::Kind::unknown:
        return QStringLiteral("Not started by Homebrew, so Tessary will not stop it");
    }
    return {};
}

EnvironmentRows::ServiceRow EnvironmentRows::service(const LocalService& service,
                                                     const std::optional<QString>& busyServiceID)
{
    using Command = BrewServicesReader::Command;
    ServiceRow row;
    row.name = service.name;
    row.running = service.status == LocalService::Status::running;
    row.state = row.running ? QStringLiteral("Running") : QStringLiteral("Stopped");
    if (service.listeningPort)
        row.port = QStringLiteral("port ") + QString::number(*service.listeningPort);
    if (service.management.kind != LocalService::Management::Kind::homebrew) {
        row.note = refusal(service.management.kind);
        return row;
    }
    if (busyServiceID == service.id) {
        row.trailing = ServiceRow::Trailing::progress;
        return row;
    }
    row.trailing = ServiceRow::Trailing::buttons;
    row.buttons = row.running ? QList<Command>{Command::stop, Command::restart} : QList<Command>{Command::start};
    row.buttonsEnabled = !busyServiceID.has_value();
    return row;
}

QString EnvironmentRows::emptyServices()
{
    return QStringLiteral("No databases or servers found running or installed through Homebrew.");
}

QString EnvironmentRows::pathFootnote()
{
    return QStringLiteral("Read only. Shell profiles are hand maintained and often shared between machines, so "
                          "Tessary reports what is there and changes nothing.");
}

QString EnvironmentRows::servicesFootnote()
{
    return QStringLiteral("Tessary only starts and stops services Homebrew manages for you. Anything else is shown "
                          "but left alone, because it cannot predict what stopping it would do.");
}

} // namespace Features::Environment
