#include "Features/Homebrew/UI/HomebrewFeature.h"

#include "Features/Homebrew/HomebrewBridge.h"
#include "Features/Homebrew/HomebrewCasks.h"
#include "Features/Homebrew/HomebrewService.h"
#include "Features/Homebrew/UI/HomebrewView.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"

namespace Features::Homebrew {

HomebrewFeature::HomebrewFeature(Platform::Backends& platform)
    : m_platform(platform)
    , m_bridge(std::make_unique<HomebrewBridge>())
    , m_service(std::make_unique<HomebrewService>(*m_bridge))
    , m_casks(std::make_unique<HomebrewCasks>(*m_bridge, *m_service))
{
}

HomebrewFeature::~HomebrewFeature() = default;

void HomebrewFeature::install(UI::FeatureContext& context)
{
    HomebrewService& service = *m_service;
    context.services.provide<Shell::CaskUpgrades>(*m_casks);
    context.contributions.add(Shell::Contributions::Page{
        Shell::MainDestination::homebrew,
        [&service, this] {
            auto* view = new HomebrewView(service, [this](const QString& address) { m_platform.desktop().addressOpener().open(address); });
            return Shell::MainPage{view, view->toolbarItems()};
        },
        [&service] { service.reload(); },
        {},
        true,
    });
}

} // namespace Features::Homebrew
