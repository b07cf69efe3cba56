#pragma once

#include <functional>

class QObject;

namespace Shell {

// Whether the Wi-Fi network's name may be read, as other features ask it
// (the welcome's permissions, automation's network rules). GUI thread.
class WifiNamePermission {
public:
    enum class State { notAsked, allowed, refused };

    virtual ~WifiNamePermission() = default;

    virtual State state() const = 0;
    // Asks the system when never asked, else opens its settings.
    virtual void requestAccess() = 0;
    // Calls `changed`, within `context`'s life, whenever the state changes.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
