#include "Core/Permissions/AccessibilityPermission.h"

#include "Core/Permissions/PrivacySettings.h"

namespace Core {

Base::Result<void> AccessibilityPermission::openSystemSettings(Platform::PermissionProbe& probe)
{
    return PrivacySettings::open(QStringLiteral("Privacy_Accessibility"), probe);
}

} // namespace Core
