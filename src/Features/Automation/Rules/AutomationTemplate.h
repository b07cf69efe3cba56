#pragma once

#include "Features/Automation/Rules/AutomationRule.h"

#include <QList>
#include <QString>

namespace Features::Automation {

// The ready-made rules of the "New rule" menu. Each call makes new rules
// with new ids; a choice only the person can make is left empty.
class AutomationTemplate {
public:
    enum class Case {
        appVolume, officeVPN, lowBattery, deskSetup, serverStarted, morningWorkspace, awakeWhileApp, awakeOnPower,
        largeTypeKeyword, vpnOtherwise
    };

    static const QList<Case>& allCases();
    static QString title(Case templateCase);
    // One rule, or a pair that undo each other.
    static QList<AutomationRule> rules(Case templateCase);
    // The first of `rules`.
    static AutomationRule rule(Case templateCase);
};

} // namespace Features::Automation
