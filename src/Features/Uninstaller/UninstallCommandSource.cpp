#include "Features/Uninstaller/UninstallCommandSource.h"

#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

#include <algorithm>

namespace Features::Uninstaller {

UninstallCommandSource::UninstallCommandSource(Parts parts)
    : m_parts(std::move(parts))
{
}

std::optional<Shell::PaletteSource::Rows> UninstallCommandSource::answer(const QString& query)
{
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command || command->kind != Shell::ParsedCommand::Kind::uninstall)
        return std::nullopt;
    return rows(command->name, m_parts);
}

QList<Core::LaunchableApp> UninstallCommandSource::matching(const QList<Core::LaunchableApp>& apps,
                                                               const QString& name)
{
    const QString wanted = name.toLower();
    const QString laterWord = u' ' + wanted;
    QList<Core::LaunchableApp> kept;
    for (const Core::LaunchableApp& app : apps) {
        const QString lower = app.name.toLower();
        if (lower.startsWith(wanted) || lower.contains(laterWord))
            kept.append(app);
    }
    // The exact name first, then by name as written: capitals before small letters.
    std::stable_sort(kept.begin(), kept.end(), [&wanted](const Core::LaunchableApp& a, const Core::LaunchableApp& b) {
        const bool aExact = a.name.toLower() == wanted;
        const bool bExact = b.name.toLower() == wanted;
        if (aExact != bExact)
            return aExact;
        return a.name < b.name;
    });
    if (kept.size() > rowLimit)
        kept.resize(rowLimit);
    return kept;
}

bool UninstallCommandSource::isSystemEntry(const QString& entryFile)
{
    return entryFile.startsWith(QStringLiteral("/usr/")) && !entryFile.startsWith(QStringLiteral("/usr/local/"));
}

Shell::PaletteSource::Rows UninstallCommandSource::rows(const QString& name, const Parts& parts)
{
    const QString group = QStringLiteral("Applications");
    const QList<Core::LaunchableApp> kept = matching(parts.apps ? parts.apps() : QList<Core::LaunchableApp>{}, name);
    Rows rows;
    for (const Core::LaunchableApp& app : kept) {
        const int position = int(rows.size());
        const bool removable = app.desktopID && !(parts.isSystemOwned && parts.isSystemOwned(app));
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("command.uninstall.") + QString::number(position),
            .title = QStringLiteral("Uninstall ") + app.name,
            .symbol = QStringLiteral("trash"),
            .group = group,
            .run = [review = parts.review, app] {
                if (review && app.desktopID)
                    review(app);
            },
            .subtitle = QStringLiteral("Opens Applications with it chosen, to review what goes to the Trash"),
            .iconPath = app.url.isLocalFile() ? std::optional(app.url.toLocalFile()) : std::nullopt,
            .requirement = removable ? std::nullopt
                                     : std::optional(QStringLiteral("Part of the system, cannot be removed")),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::answerRow(position),
        });
    }
    if (rows.isEmpty())
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("command.uninstall"),
            .title = QStringLiteral("No app called \u201C") + name + QStringLiteral("\u201D"),
            .symbol = QStringLiteral("trash"),
            .group = group,
            .run = [] {},
            .requirement = QStringLiteral("Not installed"),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer,
        });
    return rows;
}

} // namespace Features::Uninstaller
