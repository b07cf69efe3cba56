#pragma once

namespace Platform {

class PermissionProbe;

// What the system lets the application do.
class PermissionsBackends {
public:
    virtual ~PermissionsBackends() = default;

    virtual PermissionProbe& permissionProbe() = 0;
};

} // namespace Platform
