#pragma once

#include "Base/Result.h"
#include "Shell/Automation/AutomationChoice.h"
#include "Shell/Automation/AutomationStepInput.h"
#include "Shell/Automation/AutomationStepKind.h"

#include <QList>

namespace Shell {
class Contributions;
}

// Carries out an automation step as a rule would, through what the
// features contributed for its kind; a kind none brought fails with
// "No feature brings this step".
Base::Result<void> performContributedStep(const Shell::Contributions& contributions, Shell::AutomationStepKind kind,
                                          const Shell::AutomationStepInput& input);
// What the kind's editor picks from; empty when none brought it.
QList<Shell::AutomationChoice> contributedChoices(const Shell::Contributions& contributions, Shell::AutomationStepKind kind);
