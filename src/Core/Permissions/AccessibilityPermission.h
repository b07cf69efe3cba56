#pragma once

#include "Base/Result.h"

namespace Platform {
class PermissionProbe;
}

namespace Core {

// The entry point features use to send the person to the Accessibility page.
class AccessibilityPermission {
public:
    // The failure says why nothing opened, if the system says so.
    static Base::Result<void> openSystemSettings(Platform::PermissionProbe& probe);
};

} // namespace Core
