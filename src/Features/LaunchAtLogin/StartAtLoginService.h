#pragma once

#include "Shell/Services/StartAtLogin.h"

#include <functional>

namespace Features::LaunchAtLogin {

class LaunchAtLogin;

// Starting at login as other features' panes switch it (the welcome), over
// the autostart entry the module makes when first asked. GUI thread.
class StartAtLoginService : public Shell::StartAtLogin {
public:
    explicit StartAtLoginService(std::function<LaunchAtLogin&()> entry);

    bool isEnabled() const override;
    Base::Result<void> setEnabled(bool enabled) override;

private:
    std::function<LaunchAtLogin&()> m_entry;
};

} // namespace Features::LaunchAtLogin
