#pragma once

#include "Features/Automation/Rules/AutomationRule.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Automation {

class AutomationEngine;

// The rule editor without widgets: the working copy of one rule, handed
// to the engine whole after every change, and every text derived from it.
// Rows of conditions and steps are addressed by position; a position that
// is gone reads a placeholder and drops its write.
class AutomationRuleEditorModel {
public:
    enum class StepList { actions, otherwise };
    struct Status {
        enum class Kind { none, problem, ready };
        Kind kind = Kind::none;
        QString text;
    };
    struct Note {
        QString text;
        bool isWarning = false;
    };
    struct AddStepItem {
        QString section; // empty for the plain steps
        QString title;
        AutomationAction::Kind kind;
    };
    struct AddConditionItem {
        QString title;
        AutomationCondition::Kind kind;
    };

    AutomationRuleEditorModel(AutomationEngine& engine, AutomationRule rule);

    const AutomationRule& rule() const { return m_rule; }
    // Hands the copy to the engine when it differs.
    void setRule(AutomationRule rule);
    void setName(const QString& name);
    // The person's switch in the page's list: taken into the copy without
    // handing it back, so the next edit keeps it.
    void takeEnabled(bool on) { m_rule.isEnabled = on; }

    std::optional<QString> problem() const;
    Status status() const;
    void switchOn();
    std::optional<Note> triggerNote() const;
    std::optional<QString> keywordProblem(const QString& word) const;
    bool showsOtherwise() const;
    bool otherwiseNeverRuns() const { return m_rule.conditions.isEmpty(); }
    bool canRunNow() const { return !problem(); }
    void runNow();

    void pickTriggerKind(AutomationTrigger::Kind kind);
    void setTrigger(const AutomationTrigger& trigger);

    static const QList<AddConditionItem>& addConditionMenu();
    void addCondition(AutomationCondition::Kind kind);
    void removeCondition(int position);
    AutomationCondition condition(int position) const;
    void setCondition(int position, const AutomationCondition& condition);

    static QList<AddStepItem> addStepMenu();
    const QList<AutomationAction>& steps(StepList list) const;
    void addStep(StepList list, AutomationAction::Kind kind);
    void moveStep(StepList list, int position, int offset);
    void removeStep(StepList list, int position);
    AutomationAction step(StepList list, int position) const;
    void setStep(StepList list, int position, const AutomationAction& step);

private:
    QList<AutomationAction>& stepsOf(AutomationRule& rule, StepList list) const;

    AutomationEngine& m_engine;
    AutomationRule m_rule;
};

} // namespace Features::Automation
