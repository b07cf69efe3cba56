#pragma once

#include "Features/LaunchAtLogin/LaunchAtLogin.h"

#include <QString>

#include <optional>

namespace Features::LaunchAtLogin {

// The "start at login" switch as a settings pane shows it: read from the
// autostart entry when made, never stored in the settings. A change that
// already matches the entry does nothing; one that fails puts the switch
// back to what the entry now says and keeps the failure's sentence. The
// state is read again after every change. GUI thread only.
class LaunchAtLoginSetting {
public:
    explicit LaunchAtLoginSetting(Shell::StartAtLogin& launchAtLogin);

    bool isOn() const { return m_isOn; }
    // `on` or `off`: an autostart entry needs no approval, so the state that
    // asks for it is never shown.
    LaunchAtLogin::State state() const { return m_state; }
    const std::optional<QString>& error() const { return m_error; }

    void set(bool on);

private:
    LaunchAtLogin::State readState() const;

    Shell::StartAtLogin& m_launchAtLogin;
    LaunchAtLogin::State m_state;
    bool m_isOn;
    std::optional<QString> m_error;
};

} // namespace Features::LaunchAtLogin
