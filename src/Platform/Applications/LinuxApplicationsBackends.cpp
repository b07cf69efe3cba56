#include "Platform/Applications/LinuxApplicationsBackends.h"

#include "Platform/Applications/DesktopEntryCatalogue.h"
#include "Platform/Applications/X11RunningApplications.h"

namespace Platform::Linux {

LinuxApplicationsBackends::LinuxApplicationsBackends() = default;

LinuxApplicationsBackends::~LinuxApplicationsBackends() = default;

ApplicationCatalogue& LinuxApplicationsBackends::catalogue()
{
    return m_catalogue.get();
}

RunningApplications& LinuxApplicationsBackends::runningApplications()
{
    return m_runningApplications.get();
}

} // namespace Platform::Linux
