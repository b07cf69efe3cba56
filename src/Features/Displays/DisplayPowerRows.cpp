#include "Features/Displays/DisplayPowerRows.h"

namespace Features::Displays {

QList<Shell::Action> DisplayPowerRows::rows(bool available, const QStringList& offNames,
                                            const QList<DisplayPowerService::Screen>& lit, const Runs& runs)
{
    if (!available)
        return {};
    const bool noneOff = offNames.isEmpty();
    QList<Shell::Action> rows{Shell::Action({
        .id = QStringLiteral("displays.allOn"),
        .title = QStringLiteral("Turn all displays back on"),
        .symbol = QStringLiteral("display"),
        .group = QStringLiteral("Displays"),
        .run = runs.turnAllOn,
        .subtitle = noneOff ? std::nullopt : std::optional(offNames.join(QStringLiteral(", "))),
        .keywords = {"screen", "monitor", "power", "enable"},
        .requirement = noneOff ? std::optional(QStringLiteral("No display is off")) : std::nullopt,
        .isSearchOnly = true,
    })};
    if (lit.size() < 2)
        return rows;
    for (const DisplayPowerService::Screen& screen : lit) {
        rows.append(Shell::Action({
            .id = QStringLiteral("displays.off.") + QString::number(screen.id),
            .title = QStringLiteral("Turn off display: ") + screen.name,
            .symbol = QStringLiteral("power"),
            .group = QStringLiteral("Displays"),
            .run = [turnOff = runs.turnOff, screen] {
                if (turnOff)
                    turnOff(screen);
            },
            .subtitle = QStringLiteral("Its windows move to the other display"),
            .keywords = {"screen", "monitor", "power", "disable", "disconnect"},
            .isSearchOnly = true,
            .remembers = false,
        }));
    }
    return rows;
}

} // namespace Features::Displays
