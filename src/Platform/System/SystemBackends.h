#pragma once

namespace Platform {

class SystemCommands;

// The outside programs the features drive.
class SystemBackends {
public:
    virtual ~SystemBackends() = default;

    virtual SystemCommands& systemCommands() = 0;
};

} // namespace Platform
