#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"

#include "Base/Text/PlatformWording.h"
#include "Shell/Settings/SettingsPanes.h"

#include <algorithm>

namespace Features::Palette {

QList<Shell::Action> SettingsPaneRows::build(QList<Shell::Contributions::SettingsPane> panes, const Open& open)
{
    std::stable_sort(panes.begin(), panes.end(),
                     [](const auto& a, const auto& b) { return a.pane < b.pane; });
    QList<Shell::Action> rows;
    for (const Shell::Contributions::SettingsPane& pane : panes) {
        rows.append(Shell::Action({
            .id = QStringLiteral("settings.") + pane.rawValue,
            .title = Base::PlatformWording::text(pane.title() + QStringLiteral(" settings")),
            .symbol = pane.symbol,
            .group = QStringLiteral("Settings"),
            .run = [open, id = Shell::SettingsPanes::id(pane.pane)] { open(id); },
            .keywords = pane.synonyms + pane.labels
                        + QStringList{QStringLiteral("preferences"), QStringLiteral("prefs")},
            .isSearchOnly = true,
        }));
    }
    return rows;
}

} // namespace Features::Palette
