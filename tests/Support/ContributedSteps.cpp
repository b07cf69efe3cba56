#include "Support/ContributedSteps.h"

#include "Shell/Contributions.h"

Base::Result<void> performContributedStep(const Shell::Contributions& contributions, Shell::AutomationStepKind kind,
                                          const Shell::AutomationStepInput& input)
{
    const Shell::Contributions::AutomationStep* step = contributions.automationStep(kind);
    if (!step || !step->perform)
        return Base::failure(QStringLiteral("No feature brings this step"));
    return step->perform(input);
}

QList<Shell::AutomationChoice> contributedChoices(const Shell::Contributions& contributions, Shell::AutomationStepKind kind)
{
    const Shell::Contributions::AutomationStep* step = contributions.automationStep(kind);
    return step && step->choices ? step->choices() : QList<Shell::AutomationChoice>();
}
