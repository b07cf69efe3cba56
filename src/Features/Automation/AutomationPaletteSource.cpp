#include "Features/Automation/AutomationPaletteSource.h"

#include "Features/Automation/Running/AutomationContext.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/AutomationPaletteRows.h"
#include "Features/Automation/Running/AutomationRunOrigin.h"

namespace Features::Automation {

AutomationPaletteSource::AutomationPaletteSource(AutomationEngine& engine, std::function<void()> openPage)
    : m_engine(engine)
    , m_openPage(std::move(openPage))
{
}

Shell::PaletteSource::Rows AutomationPaletteSource::rows(const Shell::PaletteOpening&)
{
    AutomationEngine& engine = m_engine;
    return AutomationPaletteRows::launcherRows({
        .rules = engine.rules(),
        .isPaused = engine.pauseReason().has_value(),
        .open = m_openPage,
        .resume = [&engine] { engine.resume(); },
        .fire = [&engine](const AutomationRule& rule) {
            engine.fire(rule, AutomationContext{}, AutomationRunOrigin::byHand, std::nullopt);
        },
    });
}

} // namespace Features::Automation
