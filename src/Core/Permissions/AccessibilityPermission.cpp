#include "Core/Permissions/AccessibilityPermission.h"

#include "Core/Permissions/PrivacySettings.h"
#include "Platform/Backends.h"
#include "Platform/Permissions/PermissionsBackends.h"

namespace Core {

std::optional<QString> AccessibilityPermission::openSystemSettings()
{
    return openSystemSettings(Platform::Backends::current().permissions().permissionProbe());
}

std::optional<QString> AccessibilityPermission::openSystemSettings(Platform::PermissionProbe& probe)
{
    return PrivacySettings::open(QStringLiteral("Privacy_Accessibility"), probe);
}

} // namespace Core
