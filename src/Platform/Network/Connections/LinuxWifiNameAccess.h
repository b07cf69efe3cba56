#pragma once

#include "Platform/Network/Connections/WifiNameAccess.h"

namespace Platform::Linux {

// Linux puts no permission in front of the network's name: NetworkManager
// gives it to the person's session, so access is always granted and there is
// nothing to ask for or to set.
class LinuxWifiNameAccess : public WifiNameAccess {
public:
    Status status() override { return Status::authorisedAlways; }
    void setChangeHandler(std::function<void(Status)>) override {}
    void request() override {}
    void openSettings() override {}
};

} // namespace Platform::Linux
