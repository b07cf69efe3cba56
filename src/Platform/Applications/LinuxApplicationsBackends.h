#pragma once

#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class BusAppQuit;
class ProcAppProcesses;
class DesktopEntryCatalogue;
class X11RunningApplications;

// The desktop entries and the running applications, each made on first use.
class LinuxApplicationsBackends : public ApplicationsBackends {
public:
    LinuxApplicationsBackends();
    ~LinuxApplicationsBackends() override;

    ApplicationCatalogue& catalogue() override;
    RunningApplications& runningApplications() override;
    AppQuit& appQuit() override;
    AppProcesses& appProcesses() override;

private:
    LazyBackend<DesktopEntryCatalogue> m_catalogue;
    LazyBackend<X11RunningApplications> m_runningApplications;
    LazyBackend<BusAppQuit> m_appQuit;
    LazyBackend<ProcAppProcesses> m_appProcesses;
};

} // namespace Platform::Linux
