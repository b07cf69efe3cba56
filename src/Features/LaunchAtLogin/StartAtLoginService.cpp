#include "Features/LaunchAtLogin/StartAtLoginService.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"

namespace Features::LaunchAtLogin {

StartAtLoginService::StartAtLoginService(std::function<LaunchAtLogin&()> entry)
    : m_entry(std::move(entry))
{
}

bool StartAtLoginService::isEnabled() const
{
    return m_entry().isEnabled();
}

Base::Result<void> StartAtLoginService::setEnabled(bool enabled)
{
    return m_entry().setEnabled(enabled);
}

} // namespace Features::LaunchAtLogin
