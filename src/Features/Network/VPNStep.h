#pragma once

#include "Base/Result.h"
#include "Shell/Automation/AutomationChoice.h"
#include "Shell/Automation/AutomationStepInput.h"

#include <QList>

namespace Features::Network {

class VPNService;

// The automation steps that connect and disconnect a VPN by its id, and
// the list their editor picks from.
class VPNStep {
public:
    // Asks for a fresh list, then connects (or disconnects) the
    // configuration with the step's id, as last listed, unless it already
    // is; fails when none has that id any more.
    static Base::Result<void> perform(VPNService& vpn, const Shell::AutomationStepInput& step, bool connect);
    // The configurations as last listed: id and name.
    static QList<Shell::AutomationChoice> choices(const VPNService& vpn);
};

} // namespace Features::Network
