#pragma once

namespace Platform {

class ApplicationLocationFacts;
class ClockChanges;
class HeapMemory;
class MachineIdentity;
class SystemCommands;

// The outside programs the features drive, where this program lies, what
// the machine says about itself, and the process's own heap.
class SystemBackends {
public:
    virtual ~SystemBackends() = default;

    virtual SystemCommands& systemCommands() = 0;
    virtual ApplicationLocationFacts& applicationLocationFacts() = 0;
    virtual MachineIdentity& machineIdentity() = 0;
    virtual ClockChanges& clockChanges() = 0;
    virtual HeapMemory& heapMemory() = 0;
};

} // namespace Platform
