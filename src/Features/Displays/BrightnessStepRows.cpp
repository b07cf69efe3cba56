#include "Features/Displays/BrightnessStepRows.h"

namespace Features::Displays {

QList<Shell::Action> BrightnessStepRows::rows(const std::function<void(bool up)>& step)
{
    return {
        Shell::Action({
            .id = QStringLiteral("display.brighter"),
            .title = QStringLiteral("Brighten the display under the pointer"),
            .symbol = QStringLiteral("sun.max"),
            .group = QStringLiteral("Displays"),
            .run = [step] { step(true); },
            .subtitle = QStringLiteral("One step, as the brightness shortcut does"),
            .keywords = {"brightness", "brighter", "screen", "monitor", "up"},
        }),
        Shell::Action({
            .id = QStringLiteral("display.dimmer"),
            .title = QStringLiteral("Dim the display under the pointer"),
            .symbol = QStringLiteral("sun.min"),
            .group = QStringLiteral("Displays"),
            .run = [step] { step(false); },
            .subtitle = QStringLiteral("One step, never to black"),
            .keywords = {"brightness", "dimmer", "darker", "screen", "monitor", "down"},
        }),
    };
}

} // namespace Features::Displays
