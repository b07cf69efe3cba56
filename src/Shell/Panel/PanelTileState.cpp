#include "Shell/Panel/PanelTileState.h"

#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"

namespace Shell {

namespace {

QString lineWithoutService(Core::PanelSection section)
{
    using Core::PanelSection;
    switch (section) {
    case PanelSection::volume: return QStringLiteral("Per-app levels");
    case PanelSection::displays: return QStringLiteral("0 displays");
    case PanelSection::files: return QStringLiteral("Nothing new");
    case PanelSection::battery: return QStringLiteral("No battery");
    case PanelSection::clipboard: return QStringLiteral("0 items");
    case PanelSection::keyboard: return QStringLiteral("Lock to clean");
    case PanelSection::controls: return QStringLiteral("No switches on");
    case PanelSection::timer: return QStringLiteral("No timers");
    case PanelSection::devServers: return QStringLiteral("None running");
    case PanelSection::containers: return HomeLines::containers(HomeLines::DockerAvailability::unknown, 0);
    case PanelSection::system:
    case PanelSection::network:
    case PanelSection::disks:
    case PanelSection::aiUsage:
    case PanelSection::ssh: break;
    }
    return QStringLiteral("Reading…");
}

} // namespace

PanelTileState PanelTileState::withoutService(Core::PanelSection section)
{
    return PanelTileState{lineWithoutService(section), false, std::nullopt};
}

} // namespace Shell
