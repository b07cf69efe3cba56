#pragma once

namespace Platform {

class ApplicationLocationFacts;
class SystemCommands;

// The outside programs the features drive, and where this program lies.
class SystemBackends {
public:
    virtual ~SystemBackends() = default;

    virtual SystemCommands& systemCommands() = 0;
    virtual ApplicationLocationFacts& applicationLocationFacts() = 0;
};

} // namespace Platform
