#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Platform/System/ApplicationLocationFacts.h"

namespace Features::LaunchAtLogin {

LaunchAtLoginFeature::LaunchAtLoginFeature(Platform::ApplicationLocationFacts& location)
    : m_location(location)
{
}

LaunchAtLoginFeature::~LaunchAtLoginFeature() = default;

void LaunchAtLoginFeature::install(Shell::FeatureContext&) {}

// Made when first asked: finding the executable resolves links.
LaunchAtLogin& LaunchAtLoginFeature::launchAtLogin()
{
    if (!m_launchAtLogin)
        m_launchAtLogin = std::make_unique<LaunchAtLogin>(LaunchAtLogin::defaultFolder(), m_location.executablePath());
    return *m_launchAtLogin;
}

} // namespace Features::LaunchAtLogin
