#include "Features/NotchHub/NotchHubPaletteSource.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchHubSettings.h"

namespace Features::NotchHub {

NotchHubPaletteSource::NotchHubPaletteSource(Core::SettingsRules& rules, std::function<void()> apply)
    : m_rules(rules)
    , m_apply(std::move(apply))
{
}

Shell::PaletteSource::Rows NotchHubPaletteSource::rows(const Shell::PaletteOpening&)
{
    const bool on = m_rules.read(NotchHubSettings::enabled);
    return {Shell::ActionFields{
        .id = rowID,
        .title = on ? QStringLiteral("Hide the notch hub") : QStringLiteral("Show the notch hub"),
        .symbol = QStringLiteral("capsule.portrait"),
        .group = QStringLiteral("Tools"),
        .run = [&rules = m_rules, apply = m_apply, on] {
            rules.write(NotchHubSettings::enabled, !on);
            if (apply)
                apply();
        },
        .subtitle = on ? QStringLiteral("Takes the pill away from the top of the screen")
                       : QStringLiteral("A pill at the top of the screen with timers, keep awake, the Shelf and your switches"),
        .keywords = {QStringLiteral("notch"), QStringLiteral("dynamic island"), QStringLiteral("island"), QStringLiteral("pill"),
                     QStringLiteral("notch hub"), QStringLiteral("show"), QStringLiteral("hide")},
    }};
}

} // namespace Features::NotchHub
