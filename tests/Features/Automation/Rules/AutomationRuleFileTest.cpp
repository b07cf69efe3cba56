#include "Features/Automation/Rules/AutomationRuleFile.h"

#include <gtest/gtest.h>

#include <climits>

#include <QJsonArray>
#include <QJsonDocument>

using namespace Features::Automation;
using A = AutomationAction;
using C = AutomationCondition;
using T = AutomationTrigger;

namespace {

QJsonValue json(const char* text)
{
    // Wrapped so that any value reads as a document.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    EXPECT_TRUE(document.isArray()) << text;
    return document.array().at(0);
}

QByteArray ruleText(const char* trigger, const char* extra = "")
{
    return QByteArray(R"([{"id":"6f1c2a7e-3b4d-4e8a-9c21-5d7b0e9f4a13","name":"n","isEnabled":true,"trigger":)") + trigger
           + R"(,"conditions":[],"actions":[{"allowSleep":{}}])" + extra + "}]";
}

} // namespace

TEST(AutomationRuleFile, TheWorkedExampleReadsAndWritesBackSortedWithUpperCaseIds)
{
    const QByteArray stored = R"([
  {
    "actions" : [
      { "setBrightness" : { "percent" : 30 } },
      { "allowSleep" : { } },
      { "notify" : { "body" : "Brightness lowered and keep awake switched off.", "title" : "Battery at {battery}" } }
    ],
    "conditions" : [ { "onBattery" : { "_0" : true } } ],
    "id" : "6F1C2A7E-3B4D-4E8A-9C21-5D7B0E9F4A13",
    "isEnabled" : true,
    "name" : "Save battery",
    "otherwiseActions" : [ ],
    "trigger" : { "batteryBelow" : { "percent" : 20 } }
  }
])";
    const Base::Result<QList<AutomationRule>> rules = AutomationRuleFile::decode(stored);
    ASSERT_TRUE(rules.ok()) << rules.error().toStdString();
    ASSERT_EQ(rules->size(), 1);
    const AutomationRule& rule = rules->first();
    EXPECT_EQ(rule.name, QStringLiteral("Save battery"));
    EXPECT_EQ(rule.trigger, T(T::BatteryBelow{20}));
    EXPECT_EQ(rule.conditions, QList<C>{C::OnBattery{true}});
    EXPECT_EQ(rule.actions, (QList<A>{A::SetBrightness{30}, A::AllowSleep{},
                                      A::Notify{QStringLiteral("Battery at {battery}"),
                                                QStringLiteral("Brightness lowered and keep awake switched off.")}}));
    const QByteArray written = AutomationRuleFile::encode(*rules);
    EXPECT_TRUE(written.contains("\"id\": \"6F1C2A7E-3B4D-4E8A-9C21-5D7B0E9F4A13\""));
    EXPECT_LT(written.indexOf("\"actions\""), written.indexOf("\"trigger\""));
    EXPECT_TRUE(written.contains('\n'));
    EXPECT_EQ(*AutomationRuleFile::decode(written), *rules);
}

TEST(AutomationRuleFile, EveryCaseRoundTrips)
{
    AutomationRule rule{QUuid::createUuid(), QStringLiteral("all"), false, T::Time{7, 30, {2, 4, 6}}, {}, {}, {}};
    for (C::Kind kind : C::allKinds())
        rule.conditions.append(C::initial(kind));
    for (A::Kind kind : A::allKinds())
        rule.actions.append(A::initial(kind));
    rule.otherwiseActions = {A::KeepAwake{}, A::RunScript{QStringLiteral("a/b"), QStringLiteral("$(touch x)")}};
    QList<AutomationRule> rules{rule};
    for (T::Kind kind : T::allKinds()) {
        AutomationRule other = rule;
        other.id = QUuid::createUuid();
        other.trigger = T::initial(kind);
        rules.append(other);
    }
    const Base::Result<QList<AutomationRule>> back = AutomationRuleFile::decode(AutomationRuleFile::encode(rules));
    ASSERT_TRUE(back.ok()) << back.error().toStdString();
    EXPECT_EQ(*back, rules);
    EXPECT_EQ(AutomationRuleFile::toJson(T(T::PortOpened{})), json(R"({"portOpened":{}})").toObject());
    EXPECT_EQ(AutomationRuleFile::toJson(A(A::KeepAwake{})), json(R"({"keepAwake":{}})").toObject());
    EXPECT_EQ(AutomationRuleFile::toJson(T(T::Time{7, 30, {2, 4, 6}})),
              json(R"({"time":{"hour":7,"minute":30,"weekdays":[2,4,6]}})").toObject());
}

TEST(AutomationRuleFile, CaseObjectsReadByTheirOneCaseKey)
{
    struct Case {
        const char* text;
        std::optional<T> trigger;
    };
    const QList<Case> triggers{
        {R"({"wake":{}})", T::Wake{}},
        {R"({"wake":{"other":1}})", T::Wake{}},
        {R"({"wake":{},"unknown":5})", T::Wake{}},
        {R"({"wake":true})", std::nullopt},
        {R"({"wake":null})", std::nullopt},
        {R"({"wake":{},"manual":{}})", std::nullopt},
        {R"({"Wake":{}})", std::nullopt},
        {R"({"portOpened":{}})", T::PortOpened{}},
        {R"({"portOpened":{"port":null}})", T::PortOpened{}},
        {R"({"portOpened":{"port":3000}})", T::PortOpened{3000}},
        {R"({"batteryBelow":{"percent":20.5}})", std::nullopt},
        {R"({"batteryBelow":{"percent":1e40}})", std::nullopt},
        {R"({"batteryBelow":{"percent":"20"}})", std::nullopt},
        {R"({"batteryBelow":{"percent":2147483648}})", std::nullopt},
        {R"({"batteryBelow":{"percent":-2147483648}})", T::BatteryBelow{INT_MIN}},
        {R"({"time":{"hour":7,"minute":30,"weekdays":[0,9]}})", T::Time{7, 30, {0, 9}}},
        {R"({"time":{"hour":7,"minute":30,"weekdays":[1.5]}})", std::nullopt},
        {R"({"keyword":{"word":"a\/b"}})", T::Keyword{QStringLiteral("a/b")}},
        {R"(5)", std::nullopt},
    };
    for (const Case& c : triggers) {
        const Base::Result<T> read = AutomationRuleFile::trigger(json(c.text));
        EXPECT_EQ(read.ok(), c.trigger.has_value()) << c.text;
        if (read.ok() && c.trigger) {
            EXPECT_EQ(*read, *c.trigger) << c.text;
        }
    }
    EXPECT_EQ(AutomationRuleFile::trigger(json(R"({"wake":{},"manual":{}})")).error(),
              QStringLiteral("Invalid number of keys found, expected one."));
    EXPECT_EQ(AutomationRuleFile::trigger(json(R"({"Wake":{}})")).error(),
              QStringLiteral("Invalid number of keys found, expected one."));

    EXPECT_EQ(*AutomationRuleFile::action(json(R"({"keepAwake":{"minutes":30}})")), A(A::KeepAwake{30}));
    EXPECT_EQ(*AutomationRuleFile::action(json(R"({"keepAwake":{}})")), A(A::KeepAwake{}));
    EXPECT_FALSE(AutomationRuleFile::action(json(R"({"applyLayout":{"id":"not-an-id","name":"x"}})")).ok());
    EXPECT_FALSE(AutomationRuleFile::action(json(R"({"applyLayout":{"id":"{6f1c2a7e-3b4d-4e8a-9c21-5d7b0e9f4a13}","name":"x"}})")).ok());
    EXPECT_FALSE(AutomationRuleFile::action(json(R"({"launchRocket":{}})")).ok());
    EXPECT_EQ(*AutomationRuleFile::condition(json(R"({"onBattery":{"_0":true}})")), C(C::OnBattery{true}));
    EXPECT_FALSE(AutomationRuleFile::condition(json(R"({"onBattery":{}})")).ok());
    EXPECT_EQ(*AutomationRuleFile::condition(json(R"({"weekdays":{"_0":[]}})")), C(C::Weekdays{}));
}

TEST(AutomationRuleFile, ARuleNeedsItsKeysAndOneBadRuleFailsTheDocument)
{
    const Base::Result<QList<AutomationRule>> without = AutomationRuleFile::decode(ruleText(R"({"manual":{}})"));
    ASSERT_TRUE(without.ok());
    EXPECT_TRUE(without->first().otherwiseActions.isEmpty());
    EXPECT_TRUE(AutomationRuleFile::decode(ruleText(R"({"manual":{}})", R"(,"otherwiseActions":null)")).ok());
    EXPECT_TRUE(AutomationRuleFile::encode(*without).contains("\"otherwiseActions\": ["));

    QByteArray noConditions = ruleText(R"({"manual":{}})");
    noConditions.replace(R"("conditions":[],)", "");
    EXPECT_FALSE(AutomationRuleFile::decode(noConditions).ok());
    QByteArray braced = ruleText(R"({"manual":{}})");
    braced.replace("\"6f1c2a7e-3b4d-4e8a-9c21-5d7b0e9f4a13\"", "\"{6f1c2a7e-3b4d-4e8a-9c21-5d7b0e9f4a13}\"");
    EXPECT_EQ(AutomationRuleFile::decode(braced).error(), QStringLiteral("Rule 1: A rule has no id."));
    QByteArray twoRules = ruleText(R"({"manual":{}})");
    twoRules.chop(1);
    twoRules += R"(,{"id":"6f1c2a7e-3b4d-4e8a-9c21-5d7b0e9f4a14","name":"n","isEnabled":true,"trigger":{"nap":{}},"conditions":[],"actions":[]}])";
    EXPECT_FALSE(AutomationRuleFile::decode(twoRules).ok());
    EXPECT_TRUE(AutomationRuleFile::decode("[]").ok());
    EXPECT_FALSE(AutomationRuleFile::decode("").ok());
    EXPECT_FALSE(AutomationRuleFile::decode("{}").ok());
}
