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
    const auto step = [hook = hooks.stepBrightness](bool up) {
        return [hook, up] {
            if (hook)
                hook(up);
        };
    };
    rows.append(Shell::Action({
        .id = QStringLiteral("display.brighter"),
        .title = QStringLiteral("Brighten the display under the pointer"),
        .symbol = QStringLiteral("sun.max"),
        .group = QStringLiteral("Displays"),
        .run = step(true),
        .subtitle = QStringLiteral("One step, as the brightness shortcut does"),
        .keywords = {"brightness", "brighter", "screen", "monitor", "up"},
    }));
    rows.append(Shell::Action({
        .id = QStringLiteral("display.dimmer"),
        .title = QStringLiteral("Dim the display under the pointer"),
        .symbol = QStringLiteral("sun.min"),
        .group = QStringLiteral("Displays"),
        .run = step(false),
        .subtitle = QStringLiteral("One step, never to black"),
        .keywords = {"brightness", "dimmer", "darker", "screen", "monitor", "down"},
    }));
    const bool trusted = hooks.accessibilityTrusted && hooks.accessibilityTrusted();
    rows.append(Shell::Action({
        .id = QStringLiteral("clipboard.pastePlain"),
        .title = QStringLiteral("Paste as plain text"),
        .symbol = QStringLiteral("doc.plaintext"),
        .group = QStringLiteral("Tools"),
        .run = hooks.pastePlain,
        .subtitle = QStringLiteral("What is on the clipboard, without its formatting"),
        .keywords = {"paste", "plain", "unformatted", "match style", "strip formatting"},
        .requirement = trusted ? std::nullopt : std::optional(QStringLiteral("Needs Accessibility permission")),
        .needsFrontmostApp = true,
    }));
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
    rows.append(Shell::Action({
        .id = QStringLiteral("selection.act"),
        .title = QStringLiteral("Act on the selection"),
        .symbol = QStringLiteral("selection.pin.in.out"),
        .group = QStringLiteral("Tools"),
        .run = hooks.actOnSelection,
        .subtitle = QStringLiteral("The text or files selected in the app in front"),
        .keywords = {"selection", "selected", "selected text", "selected files", "highlighted"},
        .needsFrontmostApp = true,
    }));
    return rows;
}

} // namespace Features::Hub
