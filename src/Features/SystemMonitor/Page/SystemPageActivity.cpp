#include "Features/SystemMonitor/Page/SystemPageActivity.h"

namespace Features::SystemMonitor {

SystemPageActivity::SystemPageActivity(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

void SystemPageActivity::pageAppeared()
{
    m_hooks.startReadings();
    m_hooks.setUSBConsumer(true);
}

void SystemPageActivity::pageDisappeared()
{
    m_hooks.stopReadings();
    m_hooks.setUSBConsumer(false);
}

void SystemPageActivity::windowVisibilityChanged(bool visible)
{
    if (!visible)
        m_hooks.stopReadings();
    else if (!m_hooks.readingsRunning())
        m_hooks.startReadings();
    m_hooks.setUSBConsumer(visible);
}

} // namespace Features::SystemMonitor
