#include "FuzzTarget.h"

#include "Features/Automation/AutomationLogic.h"
#include "Features/Automation/Rules/AutomationRuleFile.h"

#include <QTimeZone>

// automation-rules.json may be edited by hand or carried in from another
// computer: whatever decodes must encode and decode the same, and its rules
// must describe themselves and plan their times without fault.
TESSARY_FUZZ_TARGET(AutomationRules)
{
    using namespace Features::Automation;
    Base::Result<QList<AutomationRule>> rules = AutomationRuleFile::decode(fuzzBytes(data, size));
    if (!rules)
        return 0;
    Base::Result<QList<AutomationRule>> again = AutomationRuleFile::decode(AutomationRuleFile::encode(*rules));
    if (!again || *again != *rules)
        __builtin_trap();
    const QDateTime after = QDateTime::fromSecsSinceEpoch(1'772'442'000, QTimeZone::utc());
    for (const AutomationRule& rule : *rules) {
        (void)rule.problem(*rules);
        (void)rule.trigger.summary();
        for (const AutomationCondition& condition : rule.conditions)
            (void)condition.summary();
        for (const AutomationAction& action : rule.actions)
            (void)action.summary();
        if (const auto* time = rule.trigger.as<AutomationTrigger::Time>())
            (void)AutomationLogic::nextFire(after, time->hour, time->minute, time->weekdays, QTimeZone("Europe/Berlin"));
    }
    return 0;
}
