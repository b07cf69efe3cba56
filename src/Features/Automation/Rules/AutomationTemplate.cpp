#include "Features/Automation/Rules/AutomationTemplate.h"

namespace Features::Automation {

namespace {

AutomationRule automationTemplateRule(const char* name, AutomationTrigger trigger, QList<AutomationAction> actions)
{
    AutomationRule rule;
    rule.id = QUuid::createUuid();
    rule.name = QString::fromUtf8(name);
    rule.isEnabled = true;
    rule.trigger = std::move(trigger);
    rule.actions = std::move(actions);
    return rule;
}

} // namespace

const QList<AutomationTemplate::Case>& AutomationTemplate::allCases()
{
    static const QList<Case> cases{Case::appVolume,     Case::officeVPN,        Case::lowBattery,
                                   Case::deskSetup,     Case::serverStarted,    Case::morningWorkspace,
                                   Case::awakeWhileApp, Case::awakeOnPower,     Case::largeTypeKeyword,
                                   Case::vpnOtherwise};
    return cases;
}

QString AutomationTemplate::title(Case templateCase)
{
    switch (templateCase) {
    case Case::appVolume: return QStringLiteral("When an app opens, set its volume");
    case Case::officeVPN: return QStringLiteral("When I join a Wi-Fi network, connect a VPN");
    case Case::lowBattery: return QStringLiteral("When the battery is low, save power");
    case Case::deskSetup: return QStringLiteral("When a display connects, arrange windows");
    case Case::serverStarted: return QStringLiteral("When a dev server starts, tell me its port");
    case Case::morningWorkspace: return QStringLiteral("At a time, set up a workspace");
    case Case::awakeWhileApp: return QStringLiteral("Keep the computer awake while an app is open");
    case Case::awakeOnPower: return QStringLiteral("Keep the computer awake while it is plugged in");
    case Case::largeTypeKeyword: return QStringLiteral("Type a keyword and some text, see it in Large Type");
    case Case::vpnOtherwise: return QStringLiteral("On waking, connect a VPN on one network, otherwise disconnect it");
    }
    return {};
}

QList<AutomationRule> AutomationTemplate::rules(Case templateCase)
{
    using T = AutomationTrigger;
    using A = AutomationAction;
    switch (templateCase) {
    case Case::appVolume:
        return {automationTemplateRule("App volume", T::AppLaunched{}, {A::SetAppVolume{QString(), QString(), 30}})};
    case Case::officeVPN: return {automationTemplateRule("Office VPN", T::WifiJoined{}, {A::ConnectVPN{}})};
    case Case::lowBattery:
        return {automationTemplateRule(
            "Save battery", T::BatteryBelow{20},
            {A::SetBrightness{40}, A::AllowSleep{},
             A::Notify{QStringLiteral("Battery at {battery}"),
                       QStringLiteral("Brightness lowered and keep awake switched off.")}})};
    case Case::deskSetup:
        return {automationTemplateRule("Desk setup", T::DisplayConnected{},
                                       {A::Wait{3}, A::ApplyLayout{QUuid::createUuid(), QString()}})};
    case Case::serverStarted:
        return {automationTemplateRule("Server started", T::PortOpened{},
                                       {A::Notify{QStringLiteral("{process} is listening"), QStringLiteral("Port {port}")}})};
    case Case::morningWorkspace:
        return {automationTemplateRule("Morning workspace", T::Time{9, 0, {2, 3, 4, 5, 6}},
                                       {A::OpenApp{}, A::Wait{5}, A::ApplyLayout{QUuid::createUuid(), QString()}})};
    case Case::awakeWhileApp:
        return {automationTemplateRule("Awake while an app is open", T::AppLaunched{}, {A::KeepAwake{}}),
                automationTemplateRule("Sleep again when it quits", T::AppQuit{}, {A::AllowSleep{}})};
    case Case::awakeOnPower:
        return {automationTemplateRule("Awake while plugged in", T::PowerConnected{}, {A::KeepAwake{}}),
                automationTemplateRule("Sleep again on battery", T::PowerDisconnected{}, {A::AllowSleep{}})};
    case Case::largeTypeKeyword:
        return {automationTemplateRule("Large Type", T::Keyword{QStringLiteral("big")}, {A::ShowResultLarge{}})};
    case Case::vpnOtherwise: {
        AutomationRule rule = automationTemplateRule("VPN by network", T::Wake{}, {A::ConnectVPN{}});
        rule.conditions = {AutomationCondition::WifiIs{QString(), true}};
        rule.otherwiseActions = {A::DisconnectVPN{}};
        return {rule};
    }
    }
    return {};
}

AutomationRule AutomationTemplate::rule(Case templateCase)
{
    return rules(templateCase).constFirst();
}

} // namespace Features::Automation
