#include "Features/Disks/UI/DisksPanelSection.h"

#include "Features/Disks/UI/DisksSection.h"
#include "Shell/Contributions.h"

namespace Features::Disks {

void DisksPanelSection::registerWith(Shell::Contributions& contributions, DiskService& service)
{
    contributions.add(Shell::Contributions::PanelSection{Core::PanelSection::disks, [&service] { return new DisksSection(service); }});
}

} // namespace Features::Disks
