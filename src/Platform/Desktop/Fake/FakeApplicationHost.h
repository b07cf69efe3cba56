#pragma once

#include "Platform/Desktop/ApplicationHost.h"

namespace Platform::Fake {

class FakeApplicationHost : public ApplicationHost {
public:
    void setActivationPolicy(ActivationPolicy policy) override { m_policy = policy; }
    ActivationPolicy activationPolicy() const override { return m_policy; }

private:
    ActivationPolicy m_policy = ActivationPolicy::regular;
};

} // namespace Platform::Fake
