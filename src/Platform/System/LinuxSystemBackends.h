#pragma once

#include "Platform/System/LinuxApplicationLocationFacts.h"
#include "Platform/System/LinuxHeapMemory.h"
#include "Platform/System/LinuxMachineIdentity.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"
#include "Platform/System/TimerfdClockChanges.h"

namespace Platform::Linux {

// The commands at their standard locations; the running program's place.
class LinuxSystemBackends : public SystemBackends {
public:
    SystemCommands& systemCommands() override { return m_systemCommands; }
    ApplicationLocationFacts& applicationLocationFacts() override { return m_applicationLocationFacts; }
    MachineIdentity& machineIdentity() override { return m_machineIdentity; }
    ClockChanges& clockChanges() override { return m_clockChanges; }
    HeapMemory& heapMemory() override { return m_heapMemory; }

private:
    SystemCommands m_systemCommands = SystemCommands::standard();
    LinuxApplicationLocationFacts m_applicationLocationFacts;
    LinuxMachineIdentity m_machineIdentity;
    TimerfdClockChanges m_clockChanges;
    LinuxHeapMemory m_heapMemory;
};

} // namespace Platform::Linux
