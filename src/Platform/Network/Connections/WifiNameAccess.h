#pragma once

#include <functional>

namespace Platform {

// The permission that guards reading the Wi-Fi network's name, where the
// system has one.
class WifiNameAccess {
public:
    enum class Status { notDetermined, restricted, denied, authorisedAlways, authorisedWhenInUse };

    virtual ~WifiNameAccess() = default;

    virtual Status status() = 0;
    // Called on the GUI thread whenever the system reports a new status.
    virtual void setChangeHandler(std::function<void(Status)> handler) = 0;
    virtual void request() = 0;
    virtual void openSettings() = 0;
};

} // namespace Platform
