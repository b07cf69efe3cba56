#pragma once

#include "Platform/Desktop/ApplicationHost.h"

#include <atomic>

namespace Platform::Linux {

// A desktop task bar lists windows, not applications: the policy is kept here
// and windows consult it for whether they take a task-bar entry.
class LinuxApplicationHost : public ApplicationHost {
public:
    void setActivationPolicy(ActivationPolicy policy) override { m_policy = policy; }
    ActivationPolicy activationPolicy() const override { return m_policy; }

private:
    std::atomic<ActivationPolicy> m_policy{ActivationPolicy::regular};
};

} // namespace Platform::Linux
