#pragma once

#include "Platform/Input/SecureInput.h"

namespace Platform::Linux {

// X11 has no shared notion of a password field holding the keyboard, so
// secure input always reads off here.
class LinuxSecureInput : public SecureInput {
public:
    bool isEnabled() const override { return false; }
};

} // namespace Platform::Linux
