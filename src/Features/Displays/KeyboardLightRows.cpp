#include "Features/Displays/KeyboardLightRows.h"

#include "Features/Displays/KeyboardBacklightService.h"

namespace Features::Displays {

QList<Shell::Action> KeyboardLightRows::rows(bool available, std::function<void(bool up)> step,
                                             const std::optional<QString>& unanswered)
{
    const std::optional<QString> requirement =
        available ? std::nullopt : std::optional(unanswered.value_or(QStringLiteral("Not available on this computer")));
    const auto run = [step](bool up) {
        return [step, up] {
            if (step)
                step(up);
        };
    };
    return {
        Shell::Action({
            .id = QStringLiteral("keyboardLight.brighter"),
            .title = QStringLiteral("Keyboard brighter"),
            .symbol = QStringLiteral("light.max"),
            .group = QStringLiteral("Displays"),
            .run = run(true),
            .keywords = {"keyboard", "backlight", "light", "up", "increase", "brighter"},
            .requirement = requirement,
        }),
        Shell::Action({
            .id = QStringLiteral("keyboardLight.dimmer"),
            .title = QStringLiteral("Keyboard dimmer"),
            .symbol = QStringLiteral("light.min"),
            .group = QStringLiteral("Displays"),
            .run = run(false),
            .keywords = {"keyboard", "backlight", "light", "down", "decrease", "dimmer"},
            .requirement = requirement,
        }),
    };
}

void KeyboardLightRows::step(KeyboardBacklightService& light, bool up)
{
    light.step(up ? 1 : -1);
}

} // namespace Features::Displays
