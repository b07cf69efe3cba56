#include "Features/Palette/Rows/SettingsPaneRows.h"

#include "Base/Text/PlatformWording.h"
#include "Features/Palette/Rows/SettingsPaneTable.h"

namespace Features::Palette {

QList<Shell::Action> SettingsPaneRows::build(const QStringList& panes, const Open& open)
{
    QList<Shell::Action> rows;
    for (const SettingsPaneTable::Pane& pane : SettingsPaneTable::panes()) {
        if (!panes.contains(pane.id))
            continue;
        rows.append(Shell::Action({
            .id = QStringLiteral("settings.") + pane.rawValue,
            .title = Base::PlatformWording::text(pane.paletteName + QStringLiteral(" settings")),
            .symbol = pane.symbol,
            .group = QStringLiteral("Settings"),
            .run = [open, id = pane.id] { open(id); },
            .keywords = pane.synonyms + pane.labels
                        + QStringList{QStringLiteral("preferences"), QStringLiteral("prefs")},
            .isSearchOnly = true,
        }));
    }
    return rows;
}

} // namespace Features::Palette
