#include "Features/SystemMonitor/Page/SystemPageActivity.h"

namespace Features::SystemMonitor {

SystemPageActivity::SystemPageActivity(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void SystemPageActivity::pageAppeared()
{
    m_hooks.startReadings();
    m_hooks.cardsInView(true);
}

void SystemPageActivity::pageDisappeared()
{
    m_hooks.stopReadings();
    m_hooks.cardsInView(false);
}

void SystemPageActivity::windowVisibilityChanged(bool visible)
{
    if (!visible)
        m_hooks.stopReadings();
    else if (!m_hooks.readingsRunning())
        m_hooks.startReadings();
    m_hooks.cardsInView(visible);
}

} // namespace Features::SystemMonitor
