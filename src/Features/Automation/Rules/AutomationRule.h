#pragma once

#include "Features/Automation/Rules/AutomationAction.h"
#include "Features/Automation/Rules/AutomationCondition.h"
#include "Features/Automation/Rules/AutomationTrigger.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Automation {

// When the trigger comes and the conditions hold, the steps run; when they
// do not, the otherwise steps.
struct AutomationRule {
    QUuid id;
    QString name;
    bool isEnabled = false;
    AutomationTrigger trigger;
    QList<AutomationCondition> conditions;
    QList<AutomationAction> actions;
    QList<AutomationAction> otherwiseActions;

    bool operator==(const AutomationRule&) const = default;

    // The first reason the rule cannot run, or nothing. `rules` is the whole
    // list, which may hold the rule itself.
    std::optional<QString> problem(const QList<AutomationRule>& rules) const;
    // The first problem among a list of steps, labelled "<prefix> <n>: ".
    static std::optional<QString> problem(const QList<AutomationAction>& steps, const QString& prefix,
                                          const AutomationTrigger& trigger);
};

} // namespace Features::Automation
