#include "Features/Palette/Rows/Apps/MenuCommandRows.h"

#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

namespace {

QString menuCommandSubtitle(const Shell::MenuCommand& command, const QString& appName)
{
    QString subtitle = (QStringList{appName} + command.path).join(QStringLiteral(" › "));
    if (command.shortcut)
        subtitle += QStringLiteral("   ") + *command.shortcut;
    return subtitle;
}

QStringList menuKeywords(const QStringList& path)
{
    QStringList keywords;
    keywords.reserve(path.size());
    for (const QString& title : path)
        keywords.append(title.toLower());
    return keywords;
}

} // namespace

QList<Shell::Action> MenuCommandRows::rows(const QList<Shell::MenuCommand>& commands, const QString& appName,
                                           const QString& appID, const Press& press)
{
    QList<Shell::Action> rows;
    rows.reserve(commands.size());
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const Shell::MenuCommand& command = commands.at(i);
        const QString id = QStringLiteral("menu.%1.%2.%3/%4")
                               .arg(appID, QString::number(i), command.path.join(QLatin1Char('/')), command.title);
        rows.append(Shell::Action({
            .id = id,
            .title = command.title,
            .symbol = QStringLiteral("filemenu.and.selection"),
            .group = QStringLiteral("Menu"),
            .run = [press, element = command.element] { press(element); },
            .subtitle = menuCommandSubtitle(command, appName),
            .keywords = menuKeywords(command.path),
            .requirement = command.isEnabled ? std::nullopt : std::optional(QStringLiteral("Not available right now")),
            .needsFrontmostApp = true,
            .isSearchOnly = true,
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::menuCommand,
        }));
    }
    return rows;
}

} // namespace Features::Palette
