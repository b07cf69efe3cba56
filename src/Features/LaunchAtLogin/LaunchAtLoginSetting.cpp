#include "Features/LaunchAtLogin/LaunchAtLoginSetting.h"

#include "Base/Log/Log.h"

namespace Features::LaunchAtLogin {

LaunchAtLoginSetting::LaunchAtLoginSetting(Shell::StartAtLogin& launchAtLogin)
    : m_launchAtLogin(launchAtLogin)
    , m_state(readState())
    , m_isOn(m_state == LaunchAtLogin::State::on)
{
}

LaunchAtLogin::State LaunchAtLoginSetting::readState() const
{
    return m_launchAtLogin.isEnabled() ? LaunchAtLogin::State::on : LaunchAtLogin::State::off;
}

void LaunchAtLoginSetting::set(bool on)
{
    m_isOn = on;
    if ((readState() == LaunchAtLogin::State::on) == on)
        return;
    if (const Base::Result<void> changed = m_launchAtLogin.setEnabled(on); changed) {
        m_error.reset();
    } else {
        m_isOn = readState() == LaunchAtLogin::State::on;
        m_error = changed.error();
        Base::Log::settings().error("Launch at login failed: {}", Base::pub(changed.error()));
    }
    m_state = readState();
}

} // namespace Features::LaunchAtLogin
