#include "Features/Palette/Rows/Apps/AppRows.h"

#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

QList<Shell::Action> AppRows::build(const QList<Core::LaunchableApp>& apps, const QSet<QString>& running, const Hooks& hooks)
{
    QList<Shell::Action> rows;
    rows.reserve(apps.size());
    for (const Core::LaunchableApp& app : apps)
        rows.append(row(app, app.desktopID && running.contains(*app.desktopID), hooks));
    return rows;
}

Shell::Action AppRows::row(const Core::LaunchableApp& app, bool isRunning, const Hooks& hooks)
{
    const QString path = app.url.toLocalFile();
    return Shell::Action({
        .id = QStringLiteral("app.") + app.desktopID.value_or(path),
        .title = app.name,
        .symbol = QStringLiteral("app"),
        .group = QStringLiteral("Applications"),
        .run = [open = hooks.open, app] { open(app); },
        .subtitle = isRunning ? std::optional<QString>(QStringLiteral("Running")) : std::nullopt,
        .iconPath = path,
        .isSearchOnly = true,
        .scoreOffset = Shell::PaletteWeights::installedApp,
        .alternate = Shell::ActionAlternate{QStringLiteral("Reveal in the file manager"),
                                            QStringLiteral("arrow.right.circle"),
                                            [reveal = hooks.reveal, path] { reveal(path); }},
    });
}

} // namespace Features::Palette
