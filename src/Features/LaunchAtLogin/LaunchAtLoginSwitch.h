#pragma once

#include "Base/Threads/QueuedWork.h"

#include <optional>

namespace Features::LaunchAtLogin {

class LaunchAtLogin;

// Starting at login as the controls switch it: the autostart entry is
// written or removed on a queue of its own, so a toggle never waits on the
// file system; until that is done the switch answers the state asked for.
// A failure is logged, and the next reading shows what the entry says.
// GUI thread only.
class LaunchAtLoginSwitch {
public:
    explicit LaunchAtLoginSwitch(LaunchAtLogin& launchAtLogin);

    bool isOn() const;
    void set(bool on);
    bool isWriting() const { return m_work.isBusy(); }

private:
    LaunchAtLogin& m_launchAtLogin;
    std::optional<bool> m_asked;
    Base::QueuedWork m_work;
};

} // namespace Features::LaunchAtLogin
