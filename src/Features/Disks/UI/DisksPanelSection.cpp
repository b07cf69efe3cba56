#include "Features/Disks/UI/DisksPanelSection.h"

#include "Features/Disks/DiskService.h"
#include "Features/Disks/DisksHomeTile.h"
#include "Features/Disks/UI/DisksSection.h"
#include "Shell/Contributions.h"

namespace Features::Disks {

void DisksPanelSection::registerWith(Shell::Contributions& contributions, DiskService& service)
{
    contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::disks,
        [&service] { return new DisksSection(service); },
        {},
        [&service] { return DisksHomeTile::state(service.disks()); },
        [&service](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &DiskService::disksChanged, context, changed);
        },
    });
}

} // namespace Features::Disks
