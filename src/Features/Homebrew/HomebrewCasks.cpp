#include "Features/Homebrew/HomebrewCasks.h"

#include "Features/Homebrew/HomebrewAction.h"
#include "Features/Homebrew/HomebrewBridge.h"
#include "Features/Homebrew/HomebrewPackage.h"
#include "Features/Homebrew/HomebrewService.h"

namespace Features::Homebrew {

HomebrewCasks::HomebrewCasks(const HomebrewBridge& bridge, HomebrewService& service)
    : m_bridge(bridge)
    , m_service(service)
{
}

QList<Shell::CaskUpgrades::Cask> HomebrewCasks::installedCasks() const
{
    QList<Cask> casks;
    for (const HomebrewPackage& package : m_bridge.installedPackages()) {
        if (package.kind == HomebrewPackage::Kind::cask)
            casks.append({package.name, package.appNames, package.availableVersion});
    }
    return casks;
}

void HomebrewCasks::upgrade(const QString& token)
{
    m_service.perform(HomebrewAction::upgrade(token));
}

} // namespace Features::Homebrew
