#pragma once

#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Permissions/PermissionsBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakePermissionsBackends : public PermissionsBackends {
public:
    FakePermissionProbe& permissionProbe() override { return m_permissionProbe; }

private:
    FakePermissionProbe m_permissionProbe;
};

} // namespace Platform::Fake
