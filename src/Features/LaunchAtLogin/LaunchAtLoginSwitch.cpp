#include "Features/LaunchAtLogin/LaunchAtLoginSwitch.h"

#include "Base/Log/Log.h"
#include "Features/LaunchAtLogin/LaunchAtLogin.h"

namespace Features::LaunchAtLogin {

LaunchAtLoginSwitch::LaunchAtLoginSwitch(LaunchAtLogin& launchAtLogin)
    : m_launchAtLogin(launchAtLogin)
    , m_work(QStringLiteral("com.tessary.app.launchAtLogin"))
{
}

bool LaunchAtLoginSwitch::isOn() const
{
    if (m_asked)
        return *m_asked;
    return m_launchAtLogin.state() == LaunchAtLogin::State::on;
}

void LaunchAtLoginSwitch::set(bool on)
{
    m_asked = on;
    m_work.run([&launchAtLogin = m_launchAtLogin, on] { return launchAtLogin.setEnabled(on); },
               [this](const Base::Result<void>& outcome) {
                   if (!m_work.isBusy())
                       m_asked.reset();
                   if (!outcome)
                       Base::Log::settings().error("Launch at login failed: {}", Base::pub(outcome.error()));
               });
}

} // namespace Features::LaunchAtLogin
