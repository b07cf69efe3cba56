#include "Features/WaterReminder/WaterPaletteRow.h"

namespace Features::WaterReminder {

Shell::Action WaterPaletteRow::row(std::function<void()> installOnce, std::function<void()> playPreview)
{
    return Shell::Action({
        .id = QStringLiteral("water.showNow"),
        .title = QStringLiteral("Show the water reminder now"),
        .symbol = QStringLiteral("drop.fill"),
        .group = QStringLiteral("Tools"),
        .run = [installOnce = std::move(installOnce), playPreview = std::move(playPreview)] {
            if (installOnce)
                installOnce();
            if (playPreview)
                playPreview();
        },
        .subtitle = QStringLiteral("Plays it once as a preview, whatever the schedule says. Nothing is counted"),
        .keywords = {"water", "drink", "hydrate", "hydration", "glass", "reminder", "preview"},
    });
}

} // namespace Features::WaterReminder
