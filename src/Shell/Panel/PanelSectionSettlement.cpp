#include "Shell/Panel/PanelSectionSettlement.h"

#include "Base/Log/Log.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/DeveloperSectionSplit.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"

#include <QDateTime>

namespace Shell {

namespace {

// A first launch this recent is still a new installation.
constexpr qint64 newInstallationSeconds = 3600;

bool isNewInstallation(const std::optional<QDateTime>& firstLaunch, const QDateTime& now)
{
    return !firstLaunch || firstLaunch->secsTo(now) < newInstallationSeconds;
}

std::optional<Core::Setting<bool>> retiredSwitchOf(const Contributions& contributions, Core::PanelSection section)
{
    const Contributions::PanelSection* brought = contributions.panelSection(section);
    return brought ? brought->retiredSwitch : std::nullopt;
}

} // namespace

void PanelSectionSettlement::settleInitialChoice(Core::Defaults& defaults, bool dockerPresent, const QDateTime& now)
{
    Core::DeveloperSectionSplit::migrateStoredChoices(defaults, dockerPresent);
    if (!defaults.hasStoredPanelSections()) {
        defaults.setPanelSections(isNewInstallation(defaults.firstLaunchDate(), now)
                                      ? Core::PanelSectionPreference::defaults()
                                      : Core::PanelSectionPreference::existingInstall(dockerPresent));
    }
}

void PanelSectionSettlement::settleInitialChoice(Core::Defaults& defaults, const Contributions& contributions,
                                                 const QDateTime& now)
{
    const Contributions::PanelSection* containers = contributions.panelSection(Core::PanelSection::containers);
    const bool dockerPresent = containers && (!containers->isAvailable || containers->isAvailable());
    settleInitialChoice(defaults, dockerPresent, now);
    foldRetiredSwitches(defaults, contributions);
}

void PanelSectionSettlement::foldRetiredSwitches(Core::Defaults& defaults, const Contributions& contributions)
{
    const std::optional<Core::Setting<bool>> disksSwitch = retiredSwitchOf(contributions, Core::PanelSection::disks);
    const std::optional<Core::Setting<bool>> networkSwitch = retiredSwitchOf(contributions, Core::PanelSection::network);
    const auto isOn = [&defaults](const std::optional<Core::Setting<bool>>& retired) {
        return !retired || defaults.rules().read(*retired);
    };
    const bool disks = isOn(disksSwitch);
    const bool network = isOn(networkSwitch);
    const bool recentFiles = defaults.recentFilesEnabled();
    const auto folded =
        Core::PanelSectionPreference::foldingRetiredSwitches(defaults.panelSections(), disks, network, recentFiles);
    if (!folded)
        return;
    defaults.setPanelSections(*folded);
    for (const std::optional<Core::Setting<bool>>& retired : {disksSwitch, networkSwitch}) {
        if (retired)
            defaults.rules().write(*retired, true);
    }
    defaults.store().setObject(Core::SettingsKeys::recentFilesEnabled, true);
    Base::Log::settings().notice("Folded retired monitor switches into sections: disks {}, network {}, files {}",
                                 Base::pub(disks), Base::pub(network), Base::pub(recentFiles));
}

} // namespace Shell
