#pragma once

namespace Shell {

// Sharing a local port publicly, as other features' rows offer it (the
// environment's services); the servers provide it, asking the person first
// which relay and for how long. GUI thread.
class PortSharing {
public:
    virtual ~PortSharing() = default;

    virtual void begin(int port) = 0;
};

} // namespace Shell
