#include "Features/Automation/AutomationRuleEditorModel.h"

#include "Features/Automation/Running/AutomationContext.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationKeyword.h"

#include <algorithm>

namespace Features::Automation {

AutomationRuleEditorModel::AutomationRuleEditorModel(AutomationEngine& engine, AutomationRule rule)
    : m_engine(engine), m_rule(std::move(rule))
{
}

void AutomationRuleEditorModel::setRule(AutomationRule rule)
{
    if (rule == m_rule)
        return;
    m_rule = std::move(rule);
    m_engine.update(m_rule);
}

void AutomationRuleEditorModel::setName(const QString& name)
{
    AutomationRule copy = m_rule;
    copy.name = name;
    setRule(std::move(copy));
}

std::optional<QString> AutomationRuleEditorModel::problem() const
{
    return m_rule.problem(m_engine.rules());
}

AutomationRuleEditorModel::Status AutomationRuleEditorModel::status() const
{
    if (const std::optional<QString> sentence = problem()) {
        QString lowered = *sentence;
        if (!lowered.isEmpty())
            lowered[0] = lowered.at(0).toLower();
        return {Status::Kind::problem, QStringLiteral("Switched off until finished: ") + lowered + u'.'};
    }
    if (!m_rule.isEnabled)
        return {Status::Kind::ready, QStringLiteral("Ready. It runs once it is switched on.")};
    return {};
}

void AutomationRuleEditorModel::switchOn()
{
    AutomationRule copy = m_rule;
    copy.isEnabled = true;
    setRule(std::move(copy));
}

std::optional<AutomationRuleEditorModel::Note> AutomationRuleEditorModel::triggerNote() const
{
    // Network names are readable here without asking, so no trigger needs
    // a note about reading them.
    switch (m_rule.trigger.kind()) {
    case AutomationTrigger::Kind::batteryBelow:
        return Note{QStringLiteral("Runs once on the way down, on battery. It is ready again after the battery climbs back "
                                   "above the line or the computer is plugged in.")};
    case AutomationTrigger::Kind::time:
        return Note{QStringLiteral("A computer that is asleep at that time does not run it late when it wakes.")};
    case AutomationTrigger::Kind::keyword: {
        const QString word = m_rule.trigger.as<AutomationTrigger::Keyword>()->word;
        if (const std::optional<QString> sentence = keywordProblem(word))
            return Note{*sentence + u'.', true};
        return Note{QStringLiteral("Type ") + word +
                    QStringLiteral(" in the Command Palette, alone or with text after it. The text is the result "
                                   "the steps start with, and it is never kept.")};
    }
    case AutomationTrigger::Kind::manual:
        return Note{QStringLiteral("Run it from here, or find it by name in the Command Palette.")};
    default: return std::nullopt;
    }
}

std::optional<QString> AutomationRuleEditorModel::keywordProblem(const QString& word) const
{
    if (std::optional<QString> sentence = AutomationKeyword::problem(word))
        return sentence;
    const std::optional<QString> rule = problem();
    if (rule && rule->endsWith(QStringLiteral("already uses that keyword")))
        return rule;
    return std::nullopt;
}

bool AutomationRuleEditorModel::showsOtherwise() const
{
    return !m_rule.conditions.isEmpty() || !m_rule.otherwiseActions.isEmpty();
}

void AutomationRuleEditorModel::runNow()
{
    if (canRunNow())
        m_engine.fire(m_rule, AutomationContext{}, AutomationRunOrigin::byHand, std::nullopt);
}

void AutomationRuleEditorModel::pickTriggerKind(AutomationTrigger::Kind kind)
{
    if (kind == m_rule.trigger.kind())
        return;
    setTrigger(AutomationTrigger::initial(kind));
}

void AutomationRuleEditorModel::setTrigger(const AutomationTrigger& trigger)
{
    AutomationRule copy = m_rule;
    copy.trigger = trigger;
    setRule(std::move(copy));
}

const QList<AutomationRuleEditorModel::AddConditionItem>& AutomationRuleEditorModel::addConditionMenu()
{
    using Kind = AutomationCondition::Kind;
    static const QList<AddConditionItem> items{
        {QStringLiteral("Power source"), Kind::onBattery},
        {QStringLiteral("Wi-Fi network"), Kind::wifiIs},
        {QStringLiteral("An app is running"), Kind::appRunning},
        {QStringLiteral("Time of day"), Kind::timeBetween},
        {QStringLiteral("Day of the week"), Kind::weekdays},
        {QStringLiteral("A display is connected"), Kind::displayConnected},
    };
    return items;
}

void AutomationRuleEditorModel::addCondition(AutomationCondition::Kind kind)
{
    AutomationRule copy = m_rule;
    copy.conditions.append(AutomationCondition::initial(kind));
    setRule(std::move(copy));
}

void AutomationRuleEditorModel::removeCondition(int position)
{
    if (position < 0 || position >= m_rule.conditions.size())
        return;
    AutomationRule copy = m_rule;
    copy.conditions.removeAt(position);
    setRule(std::move(copy));
}

AutomationCondition AutomationRuleEditorModel::condition(int position) const
{
    if (position < 0 || position >= m_rule.conditions.size())
        return AutomationCondition::initial(AutomationCondition::Kind::onBattery);
    return m_rule.conditions.at(position);
}

void AutomationRuleEditorModel::setCondition(int position, const AutomationCondition& condition)
{
    if (position < 0 || position >= m_rule.conditions.size())
        return;
    AutomationRule copy = m_rule;
    copy.conditions[position] = condition;
    setRule(std::move(copy));
}

QList<AutomationRuleEditorModel::AddStepItem> AutomationRuleEditorModel::addStepMenu()
{
    QList<AddStepItem> items;
    for (AutomationAction::Kind kind : AutomationAction::allKinds()) {
        if (kind == AutomationAction::Kind::runScriptForResult)
            items.append({QStringLiteral("Makes a result"), QStringLiteral("Run a script and wait for its result"), kind});
        else if (AutomationAction::initial(kind).usesResult())
            items.append({QStringLiteral("Uses the result"), AutomationAction::title(kind), kind});
        else
            items.append({QString(), AutomationAction::title(kind), kind});
    }
    std::stable_sort(items.begin(), items.end(), [](const AddStepItem& a, const AddStepItem& b) {
        const auto rank = [](const QString& section) {
            return section.isEmpty() ? 0 : section == QStringLiteral("Makes a result") ? 1 : 2;
        };
        return rank(a.section) < rank(b.section);
    });
    return items;
}

QList<AutomationAction>& AutomationRuleEditorModel::stepsOf(AutomationRule& rule, StepList list) const
{
    return list == StepList::actions ? rule.actions : rule.otherwiseActions;
}

const QList<AutomationAction>& AutomationRuleEditorModel::steps(StepList list) const
{
    return list == StepList::actions ? m_rule.actions : m_rule.otherwiseActions;
}

void AutomationRuleEditorModel::addStep(StepList list, AutomationAction::Kind kind)
{
    AutomationRule copy = m_rule;
    stepsOf(copy, list).append(AutomationAction::initial(kind));
    setRule(std::move(copy));
}

void AutomationRuleEditorModel::moveStep(StepList list, int position, int offset)
{
    const int target = position + offset;
    const qsizetype count = steps(list).size();
    if (position < 0 || position >= count || target < 0 || target >= count)
        return;
    AutomationRule copy = m_rule;
    stepsOf(copy, list).swapItemsAt(position, target);
    setRule(std::move(copy));
}

void AutomationRuleEditorModel::removeStep(StepList list, int position)
{
    if (position < 0 || position >= steps(list).size())
        return;
    AutomationRule copy = m_rule;
    stepsOf(copy, list).removeAt(position);
    setRule(std::move(copy));
}

AutomationAction AutomationRuleEditorModel::step(StepList list, int position) const
{
    const QList<AutomationAction>& all = steps(list);
    if (position < 0 || position >= all.size())
        return AutomationAction::AllowSleep{};
    return all.at(position);
}

void AutomationRuleEditorModel::setStep(StepList list, int position, const AutomationAction& step)
{
    if (position < 0 || position >= steps(list).size())
        return;
    AutomationRule copy = m_rule;
    stepsOf(copy, list)[position] = step;
    setRule(std::move(copy));
}

} // namespace Features::Automation
