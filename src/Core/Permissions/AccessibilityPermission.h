#pragma once

#include <QString>

#include <optional>

namespace Platform {
class PermissionProbe;
}

namespace Core {

// The entry point features use to send the person to the Accessibility page.
class AccessibilityPermission {
public:
    // Gives the sentence that says why nothing opened, if the system says so.
    static std::optional<QString> openSystemSettings();
    static std::optional<QString> openSystemSettings(Platform::PermissionProbe& probe);
};

} // namespace Core
