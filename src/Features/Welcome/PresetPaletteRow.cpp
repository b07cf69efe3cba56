#include "Features/Welcome/PresetPaletteRow.h"

#include "Shell/Onboarding/SetupPreset.h"

namespace Features::Welcome {

Shell::Action PresetPaletteRow::row(const QList<Shell::SetupPreset>& presets, std::function<void()> openSectionsPane)
{
    QStringList titles;
    for (const Shell::SetupPreset& preset : presets)
        titles.append(preset.title);
    return Shell::Action({
        .id = QStringLiteral("tessary.presets"),
        .title = QStringLiteral("Choose a preset"),
        .symbol = QStringLiteral("square.stack"),
        .group = QStringLiteral("Tessary"),
        .run = std::move(openSectionsPane),
        .subtitle = titles.join(QStringLiteral(", ")),
        .keywords = {"preset", "presets", "starter", "sections", "at a glance", "developers", "everything", "setup"},
    });
}

} // namespace Features::Welcome
