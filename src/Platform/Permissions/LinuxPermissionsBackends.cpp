#include "Platform/Permissions/LinuxPermissionsBackends.h"

#include "Platform/Permissions/LinuxPermissionProbe.h"

namespace Platform::Linux {

LinuxPermissionsBackends::LinuxPermissionsBackends() = default;

LinuxPermissionsBackends::~LinuxPermissionsBackends() = default;

PermissionProbe& LinuxPermissionsBackends::permissionProbe()
{
    return m_permissionProbe.get();
}

} // namespace Platform::Linux
