#pragma once

#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Fake {

// Commands point nowhere until a test sets them.
class FakeSystemBackends : public SystemBackends {
public:
    SystemCommands& systemCommands() override { return m_systemCommands; }

private:
    SystemCommands m_systemCommands;
};

} // namespace Platform::Fake
