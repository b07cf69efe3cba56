#include "Platform/Applications/LinuxApplicationsBackends.h"

#include "Platform/Applications/BusAppQuit.h"
#include "Platform/Applications/DesktopEntryCatalogue.h"
#include "Platform/Applications/ProcAppProcesses.h"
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

AppQuit& LinuxApplicationsBackends::appQuit()
{
    return m_appQuit.getWith([this] { return std::make_unique<BusAppQuit>(runningApplications()); });
}

AppProcesses& LinuxApplicationsBackends::appProcesses()
{
    return m_appProcesses.get();
}

} // namespace Platform::Linux
