#pragma once

#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class DesktopEntryCatalogue;

// The desktop entries, read on first use.
class LinuxApplicationsBackends : public ApplicationsBackends {
public:
    LinuxApplicationsBackends();
    ~LinuxApplicationsBackends() override;

    ApplicationCatalogue& catalogue() override;

private:
    LazyBackend<DesktopEntryCatalogue> m_catalogue;
};

} // namespace Platform::Linux
