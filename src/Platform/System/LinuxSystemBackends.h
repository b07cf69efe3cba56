#pragma once

#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Linux {

// The commands at their standard locations.
class LinuxSystemBackends : public SystemBackends {
public:
    SystemCommands& systemCommands() override { return m_systemCommands; }

private:
    SystemCommands m_systemCommands = SystemCommands::standard();
};

} // namespace Platform::Linux
