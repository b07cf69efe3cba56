#include "Features/Windows/WindowPaletteRows.h"

#include "Shell/Controls/Control.h"

namespace Features::Windows {

QList<Shell::Action> WindowPaletteRows::rows(const State& state, const Runs& runs)
{
    const QString group = QStringLiteral("Window position");
    QList<Shell::Action> rows;

    for (WindowPosition position : WindowPositions::all()) {
        QStringList keywords{QStringLiteral("snap"), QStringLiteral("window"), QStringLiteral("resize"),
                             QStringLiteral("tile"), QStringLiteral("arrange"), QStringLiteral("half"),
                             QStringLiteral("third")};
        if (position == WindowPosition::centreThird || position == WindowPosition::centre)
            keywords << QStringLiteral("center") << QStringLiteral("middle");
        if (position == WindowPosition::maximise)
            keywords << QStringLiteral("maximize") << QStringLiteral("maximise") << QStringLiteral("zoom")
                     << QStringLiteral("full screen") << QStringLiteral("fullscreen") << QStringLiteral("fill");
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("windows.") + WindowPositions::rawValue(position),
            .title = WindowPositions::title(position),
            .symbol = QStringLiteral("rectangle.split.2x1"),
            .group = group,
            .run = [run = runs.move, position] {
                if (run)
                    run(position);
            },
            .subtitle = QStringLiteral("Move the front window"),
            .keywords = keywords,
            .requirement = state.requirement,
            .needsFrontmostApp = true,
            .isSearchOnly = true,
            .supersedes = position == WindowPosition::maximise
                              ? QStringList{Shell::Control::paletteRowID(QStringLiteral("windows.maximise"))}
                              : QStringList{},
        });
    }

    for (const auto& [word, offset] : {std::pair{"next", 1}, std::pair{"previous", -1}}) {
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("windows.display.") + QLatin1String(word),
            .title = QStringLiteral("Move to the ") + QLatin1String(word) + QStringLiteral(" display"),
            .symbol = QStringLiteral("display.2"),
            .group = group,
            .run = [run = runs.moveToDisplay, offset = offset] {
                if (run)
                    run(offset);
            },
            .keywords = {QStringLiteral("monitor"), QStringLiteral("screen"), QStringLiteral("display"),
                         QStringLiteral("move")},
            .requirement = state.screenCount < 2 ? std::optional(QStringLiteral("Only one display")) : state.requirement,
            .needsFrontmostApp = true,
        });
    }

    rows.append(Shell::ActionFields{
        .id = QStringLiteral("windows.putBack"),
        .title = QStringLiteral("Put the window back"),
        .symbol = QStringLiteral("arrow.uturn.backward"),
        .group = group,
        .run = [run = runs.putBack] {
            if (run)
                run();
        },
        .subtitle = QStringLiteral("Undo the last move"),
        .keywords = {QStringLiteral("undo"), QStringLiteral("restore"), QStringLiteral("revert")},
        .requirement = state.requirement,
        .needsFrontmostApp = true,
    });

    for (const WindowLayout& layout : state.layouts) {
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("windows.layout.") + layout.id.toString(QUuid::WithoutBraces).toUpper(),
            .title = QStringLiteral("Apply layout: ") + layout.name,
            .symbol = QStringLiteral("squareshape.split.2x2"),
            .group = group,
            .run = [run = runs.apply, layout] {
                if (run)
                    run(layout);
            },
            .subtitle = QStringLiteral("Arranges the apps it names"),
            .keywords = {QStringLiteral("layout"), QStringLiteral("arrangement"), QStringLiteral("workspace"),
                         layout.name.toLower()},
            .requirement = state.requirement,
            .needsFrontmostApp = true,
            .isSearchOnly = true,
        });
    }
    return rows;
}

} // namespace Features::Windows
