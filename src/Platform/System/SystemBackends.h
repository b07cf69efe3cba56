#pragma once

namespace Platform {

class ApplicationLocationFacts;
class ClockChanges;
class MachineIdentity;
class ResidentCode;
class SystemCommands;

// The outside programs the features drive, where this program lies, what
// the machine says about itself, and the process's own mapped code.
class SystemBackends {
public:
    virtual ~SystemBackends() = default;

    virtual SystemCommands& systemCommands() = 0;
    virtual ApplicationLocationFacts& applicationLocationFacts() = 0;
    virtual MachineIdentity& machineIdentity() = 0;
    virtual ClockChanges& clockChanges() = 0;
    virtual ResidentCode& residentCode() = 0;
};

} // namespace Platform
