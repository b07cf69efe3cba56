#include "Features/Hub/HubPaletteRows.h"

#include "Shell/Palette/PaletteWeights.h"

namespace Features::Hub {

std::optional<Shell::Action> HubPaletteRows::destinationRow(const Shell::HubDestination& destination)
{
    if (destination.existingPaletteID || destination.dedicated)
        return std::nullopt;
    QStringList keywords = destination.keywords;
    keywords.append(QStringLiteral("open"));
    const std::optional<QString> subtitle =
        destination.group ? std::optional(*destination.group + QStringLiteral(", in the Tessary window")) : std::nullopt;
    return Shell::Action({
        .id = QStringLiteral("hub.") + destination.id,
        .title = QStringLiteral("Open ") + destination.title,
        .symbol = destination.symbol,
        .group = QStringLiteral("Windows"),
        .run = destination.open,
        .subtitle = subtitle,
        .keywords = keywords,
        .requirement = destination.requirement ? destination.requirement() : std::nullopt,
        .needsFrontmostApp = destination.needsFrontmostApp,
        .scoreOffset = destination.group == QStringLiteral("Storage") ? Shell::PaletteWeights::hubStoragePage : Shell::PaletteWeights::hubPlace,
    });
}

QList<Shell::Action> HubPaletteRows::rows(const QList<Shell::HubDestination>& destinations, const Hooks& hooks)
{
    QList<Shell::Action> rows;
    rows.append(Shell::Action({
        .id = QStringLiteral("hub.open"),
        .title = QStringLiteral("Show the Hub"),
        .symbol = QStringLiteral("square.grid.3x3"),
        .group = QStringLiteral("Tessary"),
        .run = hooks.showHub,
        .subtitle = QStringLiteral("Every section, window and tool as a grid of tiles"),
        .keywords = {"hub", "grid", "tiles", "quick", "launcher", "everything", "home"},
    }));
    for (const Shell::HubDestination& destination : destinations) {
        if (std::optional<Shell::Action> row = destinationRow(destination))
            rows.append(*row);
    }
    rows.append(Shell::Action({
        .id = QStringLiteral("tessary.panel"),
        .title = QStringLiteral("Show the tray panel"),
        .symbol = QStringLiteral("menubar.arrow.up.rectangle"),
        .group = QStringLiteral("Tessary"),
        .run = hooks.showPanelHome,
        .subtitle = QStringLiteral("Its home page, as a click on the tray icon opens it"),
        .keywords = {"panel", "home", "control centre", "control center", "tiles", "sections"},
    }));
    rows.append(Shell::Action({
        .id = QStringLiteral("tessary.window"),
        .title = QStringLiteral("Open the Tessary window"),
        .symbol = QStringLiteral("macwindow"),
        .group = QStringLiteral("Tessary windows"),
        .run = hooks.showMainWindow,
        .subtitle = QStringLiteral("The main window, on the tool it last showed"),
        .keywords = {"main window", "tessary window", "sidebar", "tools", "open tessary"},
    }));
    return rows;
}

} // namespace Features::Hub
