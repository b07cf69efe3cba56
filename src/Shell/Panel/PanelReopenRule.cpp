#include "Shell/Panel/PanelReopenRule.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/UserDefaults.h"

namespace Shell {

const QString PanelReopenRule::settingsKey = QStringLiteral("panel.reopens");

PanelReopen PanelReopenRule::read(const Core::Defaults& defaults)
{
    const std::optional<QString> stored = defaults.store().string(settingsKey);
    if (!stored)
        return PanelReopen::briefly;
    return Core::enumFromName<PanelReopen>(*stored).value_or(PanelReopen::briefly);
}

void PanelReopenRule::write(Core::Defaults& defaults, PanelReopen rule)
{
    defaults.store().setObject(settingsKey, Core::nameOf(rule));
}

std::optional<Core::PanelSection> PanelReopenRule::sectionToReopen(PanelReopen rule,
                                                                   const std::optional<Core::PanelSection>& lastDetail,
                                                                   const QList<Core::PanelSection>& available,
                                                                   const std::optional<TimePoint>& hiddenAt,
                                                                   TimePoint now)
{
    if (!lastDetail || !available.contains(*lastDetail))
        return std::nullopt;
    switch (rule) {
    case PanelReopen::home: return std::nullopt;
    case PanelReopen::always: return lastDetail;
    case PanelReopen::briefly: break;
    }
    if (!hiddenAt)
        return std::nullopt;
    const auto elapsed = now - *hiddenAt;
    if (elapsed < TimePoint::duration::zero() || elapsed > briefPeriod)
        return std::nullopt;
    return lastDetail;
}

} // namespace Shell
