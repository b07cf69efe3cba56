#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Features/LaunchAtLogin/LaunchAtLoginControl.h"
#include "Features/LaunchAtLogin/LaunchAtLoginSwitch.h"
#include "Platform/System/ApplicationLocationFacts.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"

namespace Features::LaunchAtLogin {

LaunchAtLoginFeature::LaunchAtLoginFeature(Platform::ApplicationLocationFacts& location)
    : m_location(location)
{
}

LaunchAtLoginFeature::~LaunchAtLoginFeature() = default;

// Second in the System group of the controls.
void LaunchAtLoginFeature::install(Shell::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 1, [this] { return QList<Shell::Control>{LaunchAtLoginControl::make(loginSwitch())}; }});
}

LaunchAtLoginSwitch& LaunchAtLoginFeature::loginSwitch()
{
    if (!m_switch)
        m_switch = std::make_unique<LaunchAtLoginSwitch>(launchAtLogin());
    return *m_switch;
}

// Made when first asked: finding the executable resolves links.
LaunchAtLogin& LaunchAtLoginFeature::launchAtLogin()
{
    if (!m_launchAtLogin)
        m_launchAtLogin = std::make_unique<LaunchAtLogin>(LaunchAtLogin::defaultFolder(), m_location.executablePath());
    return *m_launchAtLogin;
}

} // namespace Features::LaunchAtLogin
