#include "Features/MenuBarSections/MenuBarSectionsFeature.h"

#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Shell/Contributions.h"

namespace Features::MenuBarSections {

void MenuBarSectionsFeature::registerWith(Shell::Contributions& contributions, MenuBarSectionsService& service)
{
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::menuBarSections,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] { service.start(); },
            [&service] { service.stop(); },
            {},
        },
    });
}

} // namespace Features::MenuBarSections
