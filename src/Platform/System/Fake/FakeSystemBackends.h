#pragma once

#include "Platform/System/Fake/FakeApplicationLocationFacts.h"
#include "Platform/System/Fake/FakeClockChanges.h"
#include "Platform/System/Fake/FakeHeapMemory.h"
#include "Platform/System/Fake/FakeMachineIdentity.h"
#include "Platform/System/SystemBackends.h"
#include "Platform/System/SystemCommands.h"

namespace Platform::Fake {

// Commands point nowhere until a test sets them.
class FakeSystemBackends : public SystemBackends {
public:
    SystemCommands& systemCommands() override { return m_systemCommands; }
    ApplicationLocationFacts& applicationLocationFacts() override { return m_applicationLocationFacts; }
    MachineIdentity& machineIdentity() override { return m_machineIdentity; }
    FakeClockChanges& clockChanges() override { return m_clockChanges; }
    FakeHeapMemory& heapMemory() override { return m_heapMemory; }

private:
    SystemCommands m_systemCommands;
    FakeApplicationLocationFacts m_applicationLocationFacts;
    FakeMachineIdentity m_machineIdentity;
    FakeClockChanges m_clockChanges;
    FakeHeapMemory m_heapMemory;
};

} // namespace Platform::Fake
