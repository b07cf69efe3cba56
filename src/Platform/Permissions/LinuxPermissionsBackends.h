#pragma once

#include "Platform/LazyBackend.h"
#include "Platform/Permissions/PermissionsBackends.h"

namespace Platform::Linux {

class LinuxPermissionProbe;

// What this session lets the application do, made on first use.
class LinuxPermissionsBackends : public PermissionsBackends {
public:
    LinuxPermissionsBackends();
    ~LinuxPermissionsBackends() override;

    PermissionProbe& permissionProbe() override;

private:
    LazyBackend<LinuxPermissionProbe> m_permissionProbe;
};

} // namespace Platform::Linux
