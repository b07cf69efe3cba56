#pragma once

#include "Base/Result.h"

namespace Shell {

// Starting the application when the person logs in, as other features'
// panes switch it (the welcome). GUI thread.
class StartAtLogin {
public:
    virtual ~StartAtLogin() = default;

    virtual bool isEnabled() const = 0;
    // Fails with the sentence of why the change could not be made.
    virtual Base::Result<void> setEnabled(bool enabled) = 0;
};

} // namespace Shell
