#include "Core/Permissions/AccessibilityPermission.h"

#include "Core/Permissions/PrivacySettings.h"
#include "Platform/Backends.h"
#include "Platform/Permissions/PermissionsBackends.h"

namespace Core {

Base::Result<void> AccessibilityPermission::openSystemSettings()
{
    return openSystemSettings(Platform::Backends::current().permissions().permissionProbe());
}

Base::Result<void> AccessibilityPermission::openSystemSettings(Platform::PermissionProbe& probe)
{
    return PrivacySettings::open(QStringLiteral("Privacy_Accessibility"), probe);
}

} // namespace Core
