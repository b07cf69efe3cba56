#include "Platform/Applications/LinuxApplicationsBackends.h"

#include "Platform/Applications/DesktopEntryCatalogue.h"

namespace Platform::Linux {

LinuxApplicationsBackends::LinuxApplicationsBackends() = default;

LinuxApplicationsBackends::~LinuxApplicationsBackends() = default;

ApplicationCatalogue& LinuxApplicationsBackends::catalogue()
{
    return m_catalogue.get();
}

} // namespace Platform::Linux
