#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Features/LaunchAtLogin/LaunchAtLoginControl.h"
#include "Features/LaunchAtLogin/LaunchAtLoginSwitch.h"
#include "Features/LaunchAtLogin/StartAtLoginService.h"
#include "Platform/System/ApplicationLocationFacts.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/StartAtLogin.h"

namespace Features::LaunchAtLogin {

LaunchAtLoginFeature::LaunchAtLoginFeature(Platform::ApplicationLocationFacts& location)
    : m_location(location)
    , m_lent(std::make_unique<StartAtLoginService>([this]() -> LaunchAtLogin& { return launchAtLogin(); }))
{
}

LaunchAtLoginFeature::~LaunchAtLoginFeature() = default;

// Lends the entry; its switch is second in the System group of the controls.
void LaunchAtLoginFeature::install(Shell::FeatureContext& context)
{
    context.services.provide<Shell::StartAtLogin>(*m_lent);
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
