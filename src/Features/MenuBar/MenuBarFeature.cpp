#include "Features/MenuBar/MenuBarFeature.h"

#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshotSources.h"
#include "Shell/Contributions.h"

namespace Features::MenuBar {

void MenuBarFeature::registerWith(Shell::Contributions& contributions, MenuBarService& service, const Sources& sources)
{
    service.addSnapshotSource(MenuBarSnapshotSources::system(sources.system));
    service.addSnapshotSource(MenuBarSnapshotSources::battery(sources.battery));
    service.addSnapshotSource(MenuBarSnapshotSources::network(sources.network));
    service.addSnapshotSource(MenuBarSnapshotSources::sensors(sources.sensors));
    service.addSnapshotSource(MenuBarSnapshotSources::peripherals(sources.bluetooth));
    service.addSnapshotSource(MenuBarSnapshotSources::startupDisk(sources.disks));
    service.addSnapshotSource(MenuBarSnapshotSources::usb(sources.usb));
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startReadoutTimer, [&service] { service.start(1); }});
}

} // namespace Features::MenuBar
