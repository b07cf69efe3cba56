#pragma once

#include "Platform/Input/SecureInput.h"

#include <atomic>

namespace Platform::Fake {

// Secure input as the test switches it.
class FakeSecureInput : public SecureInput {
public:
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    std::atomic<bool> m_enabled = false;
};

} // namespace Platform::Fake
