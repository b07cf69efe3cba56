#include "Features/Automation/Rules/AutomationRule.h"

#include <gtest/gtest.h>

using namespace Features::Automation;
using A = AutomationAction;
using C = AutomationCondition;
using T = AutomationTrigger;

namespace {

AutomationRule ruleWith(T trigger, QList<A> actions, QList<A> otherwise = {}, QList<C> conditions = {})
{
    return AutomationRule{QUuid::createUuid(), QStringLiteral("Rule"), true, std::move(trigger), std::move(conditions),
                          std::move(actions), std::move(otherwise)};
}

std::optional<QString> problemOf(const AutomationRule& rule)
{
    return rule.problem({rule});
}

} // namespace

TEST(AutomationRule, KindsKeepTheirOrderRawValuesAndStartingValues)
{
    EXPECT_EQ(T::kindFromRawValue(QStringLiteral("keyword")), T::Kind::keyword);
    EXPECT_EQ(T::kindFromRawValue(QStringLiteral("Keyword")), std::nullopt);
    const QList<T::Kind>& triggers = T::allKinds();
    EXPECT_EQ(triggers.size(), 14);
    EXPECT_LT(triggers.indexOf(T::Kind::powerConnected), triggers.indexOf(T::Kind::displayConnected));
    const QList<A::Kind>& actions = A::allKinds();
    EXPECT_EQ(actions.size(), 22);
    EXPECT_EQ(actions.indexOf(A::Kind::allowSleep), actions.indexOf(A::Kind::keepAwake) + 1);
    for (A::Kind kind : actions) {
        EXPECT_EQ(A::kindFromRawValue(A::rawValue(kind)), kind);
        EXPECT_EQ(A::initial(kind).kind(), kind);
    }
    for (T::Kind kind : triggers)
        EXPECT_EQ(T::initial(kind).kind(), kind);
    EXPECT_EQ(C::allKinds().size(), 6);

    EXPECT_NE(A::initial(A::Kind::applyLayout), A::initial(A::Kind::applyLayout));
    EXPECT_EQ(T::initial(T::Kind::portOpened), T(T::PortOpened{}));
    EXPECT_NE(T(T::PortOpened{}), T(T::PortOpened{3000}));
    EXPECT_EQ(A::initial(A::Kind::keepAwake), A(A::KeepAwake{60}));
    EXPECT_NE(A(A::KeepAwake{}), A(A::KeepAwake{60}));
    EXPECT_EQ(T::initial(T::Kind::time), T(T::Time{9, 0, {2, 3, 4, 5, 6}}));
    EXPECT_EQ(C::initial(C::Kind::timeBetween), C(C::TimeBetween{540, 1020}));

    const AutomationRule rule = ruleWith(T::Manual{}, {A::AllowSleep{}, A::Wait{3}});
    AutomationRule otherID = rule;
    otherID.id = QUuid::createUuid();
    EXPECT_NE(rule, otherID);
    AutomationRule reordered = rule;
    std::swap(reordered.actions[0], reordered.actions[1]);
    EXPECT_NE(rule, reordered);
}

TEST(AutomationRule, DescriptionsReadAsTheTablesSay)
{
    const QList<std::pair<QString, QString>> cases{
        {T(T::AppLaunched{QStringLiteral("firefox"), QString()}).summary(), QStringLiteral("When an app opens")},
        {T(T::AppQuit{QStringLiteral("x"), QStringLiteral("Slack")}).summary(), QStringLiteral("When Slack quits")},
        {T(T::WifiJoined{}).summary(), QStringLiteral("When the computer joins a network")},
        {T(T::BatteryBelow{20}).summary(), QStringLiteral("When the battery drops below 20%")},
        {T(T::PortOpened{}).summary(), QStringLiteral("When a server starts listening")},
        {T(T::PortOpened{3000}).summary(), QStringLiteral("When something starts listening on port 3000")},
        {T(T::Time{7, 5, {}}).summary(), QStringLiteral("At 07:05 every day")},
        {T(T::Time{9, 0, {2, 3, 4, 5, 6}}).summary(), QStringLiteral("At 09:00 on weekdays")},
        {T(T::Keyword{QStringLiteral("tr")}).summary(), QStringLiteral("When \u201Ctr\u201D is typed in the palette")},
        {T(T::Keyword{}).summary(), QStringLiteral("When a keyword is typed")},
        {C(C::Weekdays{{1, 7}}).summary(), QStringLiteral("at weekends")},
        {C(C::TimeBetween{1380, 360}).summary(), QStringLiteral("between 23:00 and 06:00")},
        {C(C::TimeBetween{1500, 0}).summary(), QStringLiteral("between 01:00 and 00:00")},
        {C(C::DisplayConnected{QString(), false}).summary(), QStringLiteral("an external display is not connected")},
        {C(C::AppRunning{QStringLiteral("x"), QString(), true}).summary(), QStringLiteral(" is running")},
        {C(C::WifiIs{QStringLiteral("Home"), false}).summary(), QStringLiteral("not on the Home network")},
        {C(C::OnBattery{false}).summary(), QStringLiteral("plugged in")},
        {A(A::KeepAwake{1}).summary(), QStringLiteral("Keep the computer awake for 1 minutes")},
        {A(A::KeepAwake{}).summary(), QStringLiteral("Keep the computer awake")},
        {A(A::Wait{1}).summary(), QStringLiteral("Wait 1 seconds")},
        {A(A::RunScript{}).summary(), QStringLiteral("Run a script")},
        {A(A::RunScript{QStringLiteral("backup"), QStringLiteral("--all")}).summary(), QStringLiteral("Run backup --all")},
        {A(A::ApplyLayout{QUuid::createUuid(), QString()}).summary(), QStringLiteral("Apply the chosen layout")},
        {A(A::SetAppVolume{QStringLiteral("x"), QString(), 40}).summary(), QStringLiteral("Set an app to 40%")},
        {A(A::Notify{}).summary(), QStringLiteral("Notify: untitled")},
        {A(A::RunScriptForResult{}).summary(), QStringLiteral("Run a script and wait for its result")},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(AutomationRule, TheDayPhraseReadsTheSameDaysThePlannerUses)
{
    EXPECT_EQ(T::daysPhrase({2, 3, 4, 5, 6}), QStringLiteral(" on weekdays"));
    EXPECT_EQ(T::daysPhrase({6, 2, 4}), QStringLiteral(" on Mon, Wed, Fri"));
    EXPECT_EQ(T::daysPhrase({}), QStringLiteral(" every day"));
    EXPECT_EQ(T::daysPhrase({1, 2, 3, 4, 5, 6, 7}), QStringLiteral(" every day"));
    EXPECT_EQ(T::daysPhrase({7, 1, 7}), QStringLiteral(" at weekends"));
    // Out of range is dropped; nothing left means every day, as it fires.
    EXPECT_EQ(T::daysPhrase({0, 9}), QStringLiteral(" every day"));
    EXPECT_EQ(T::daysPhrase({0, 2, 9, 4}), QStringLiteral(" on Mon, Wed"));
}

TEST(AutomationRule, TheFirstProblemComesFromTriggerThenConditionsThenSteps)
{
    const A copy = A::CopyResult{};
    const A forResult = A::RunScriptForResult{QStringLiteral("weather")};
    const QString resultSentence = QStringLiteral("nothing before it produces a result. Add a script that is waited for, or use a keyword trigger");
    struct Case {
        AutomationRule rule;
        std::optional<QString> problem;
    };
    const QList<Case> cases{
        {ruleWith(T::Manual{}, {}), QStringLiteral("Add something for it to do")},
        {ruleWith(T::Manual{}, {copy}), QStringLiteral("Step 1: ") + resultSentence},
        {ruleWith(T::Keyword{QStringLiteral("tr")}, {copy}), std::nullopt},
        {ruleWith(T::Manual{}, {forResult, A::ShowResultHUD{}}), std::nullopt},
        {ruleWith(T::Manual{}, {A::ShowResultHUD{}, forResult}), QStringLiteral("Step 1: ") + resultSentence},
        {ruleWith(T::Manual{}, {forResult}, {A::PasteResult{}}), QStringLiteral("Otherwise step 1: ") + resultSentence},
        {ruleWith(T::AppLaunched{}, {A::OpenApp{}}), QStringLiteral("Choose the app it waits for")},
        {ruleWith(T::WifiLeft{}, {}), QStringLiteral("Name the Wi-Fi network")},
        {ruleWith(T::Manual{}, {A::RunScript{}}, {}, {C::AppRunning{}}), QStringLiteral("Choose the app in the condition")},
        {ruleWith(T::Manual{}, {A::AllowSleep{}}, {}, {C::WifiIs{}}), QStringLiteral("Name the network in the condition")},
        {ruleWith(T::Manual{}, {A::AllowSleep{}, A::SetOutputDevice{}}), QStringLiteral("Step 2: choose the output")},
        {ruleWith(T::Manual{}, {A::DisconnectVPN{QStringLiteral("id"), QString()}}), QStringLiteral("Step 1: choose the VPN")},
        {ruleWith(T::Manual{}, {A::ApplyLayout{QUuid::createUuid(), QString()}}), QStringLiteral("Step 1: choose the layout")},
        {ruleWith(T::Keyword{}, {A::AllowSleep{}}), QStringLiteral("Choose a keyword")},
        {ruleWith(T::Keyword{QStringLiteral("open")}, {A::AllowSleep{}}),
         QStringLiteral("The Command Palette already uses \u201Copen\u201D, so choose another keyword")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(problemOf(c.rule), c.problem) << c.rule.trigger.summary().toStdString();
}

TEST(AutomationRule, AKeywordClashesOnlyWithAnotherEnabledRule)
{
    AutomationRule mine = ruleWith(T::Keyword{QStringLiteral("tr")}, {A::AllowSleep{}});
    AutomationRule morning = ruleWith(T::Keyword{QStringLiteral("tr")}, {A::AllowSleep{}});
    morning.name = QStringLiteral("Morning");
    EXPECT_EQ(mine.problem({mine, morning}), QStringLiteral("Morning already uses that keyword"));
    morning.name.clear();
    EXPECT_EQ(mine.problem({morning, mine}), QStringLiteral("Another rule already uses that keyword"));
    morning.isEnabled = false;
    EXPECT_EQ(mine.problem({mine, morning}), std::nullopt);
    AutomationRule sameRule = mine;
    sameRule.name = QStringLiteral("Older copy");
    EXPECT_EQ(mine.problem({sameRule}), std::nullopt);
}
