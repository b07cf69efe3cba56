#include "Features/RecentFiles/RecentFilesFeature.h"

#include "Features/RecentFiles/RecentFilesService.h"
#include "Shell/Contributions.h"

namespace Features::RecentFiles {

void RecentFilesFeature::registerWith(Shell::Contributions& contributions, RecentFilesService& service)
{
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::recentFiles,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] { service.start(); },
            [&service] { service.stop(); },
            {},
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopMonitors, [&service] { service.stop(); }});
}

} // namespace Features::RecentFiles
