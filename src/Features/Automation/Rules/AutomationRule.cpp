#include "Features/Automation/Rules/AutomationRule.h"

#include "Features/Automation/Rules/AutomationKeyword.h"

namespace Features::Automation {

std::optional<QString> AutomationRule::problem(const QList<AutomationRule>& rules) const
{
    using T = AutomationTrigger;
    if (const auto* app = trigger.as<T::AppLaunched>(); app && app->desktopID.isEmpty())
        return QStringLiteral("Choose the app it waits for");
    if (const auto* app = trigger.as<T::AppQuit>(); app && app->desktopID.isEmpty())
        return QStringLiteral("Choose the app it waits for");
    if (const auto* wifi = trigger.as<T::WifiJoined>(); wifi && wifi->network.isEmpty())
        return QStringLiteral("Name the Wi-Fi network");
    if (const auto* wifi = trigger.as<T::WifiLeft>(); wifi && wifi->network.isEmpty())
        return QStringLiteral("Name the Wi-Fi network");
    if (const auto* keyword = trigger.as<T::Keyword>()) {
        if (std::optional<QString> wordProblem = AutomationKeyword::problem(keyword->word))
            return wordProblem;
        for (const AutomationRule& other : rules) {
            if (other.id == id || !other.isEnabled)
                continue;
            if (other.trigger == trigger)
                return (other.name.isEmpty() ? QStringLiteral("Another rule") : other.name)
                       + QStringLiteral(" already uses that keyword");
        }
    }
    for (const AutomationCondition& condition : conditions) {
        if (const auto* app = condition.as<AutomationCondition::AppRunning>(); app && app->desktopID.isEmpty())
            return QStringLiteral("Choose the app in the condition");
        if (const auto* wifi = condition.as<AutomationCondition::WifiIs>(); wifi && wifi->network.isEmpty())
            return QStringLiteral("Name the network in the condition");
    }
    if (actions.isEmpty())
        return QStringLiteral("Add something for it to do");
    if (std::optional<QString> step = problem(actions, QStringLiteral("Step"), trigger))
        return step;
    return problem(otherwiseActions, QStringLiteral("Otherwise step"), trigger);
}

std::optional<QString> AutomationRule::problem(const QList<AutomationAction>& steps, const QString& prefix,
                                               const AutomationTrigger& trigger)
{
    using A = AutomationAction;
    bool resultAtHand = trigger.kind() == AutomationTrigger::Kind::keyword;
    for (qsizetype index = 0; index < steps.size(); ++index) {
        const AutomationAction& step = steps.at(index);
        const QString label = prefix + QStringLiteral(" %1: ").arg(index + 1);
        std::optional<QString> found;
        if (const auto* s = step.as<A::SetAppVolume>(); s && s->desktopID.isEmpty())
            found = QStringLiteral("choose the app");
        else if (const auto* s = step.as<A::OpenApp>(); s && s->desktopID.isEmpty())
            found = QStringLiteral("choose the app");
        else if (const auto* s = step.as<A::SetOutputDevice>(); s && s->uid.isEmpty())
            found = QStringLiteral("choose the output");
        else if (const auto* s = step.as<A::ConnectVPN>(); s && s->name.isEmpty())
            found = QStringLiteral("choose the VPN");
        else if (const auto* s = step.as<A::DisconnectVPN>(); s && s->name.isEmpty())
            found = QStringLiteral("choose the VPN");
        else if (const auto* s = step.as<A::ApplyLayout>(); s && s->name.isEmpty())
            found = QStringLiteral("choose the layout");
        else if (const auto* s = step.as<A::RunScript>(); s && s->file.isEmpty())
            found = QStringLiteral("choose the script");
        else if (const auto* s = step.as<A::RunScriptForResult>(); s && s->file.isEmpty())
            found = QStringLiteral("choose the script");
        else if (step.usesResult() && !resultAtHand)
            found = QStringLiteral("nothing before it produces a result. Add a script that is waited for, or use a keyword trigger");
        if (found)
            return label + *found;
        if (step.kind() == A::Kind::runScriptForResult)
            resultAtHand = true;
    }
    return std::nullopt;
}

} // namespace Features::Automation
