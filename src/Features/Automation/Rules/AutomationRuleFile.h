#pragma once

#include "Base/Result.h"
#include "Features/Automation/Rules/AutomationRule.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace Features::Automation {

// automation-rules.json: an array of rule objects. Each trigger, condition
// and step is an object with one key, its case's name, holding an object of
// its payload ("_0" for an unlabelled value; an absent optional left out).
// Integers must be whole and fit; anything malformed fails the whole
// document, so no rule is dropped or repaired one by one.
class AutomationRuleFile {
public:
    // Pretty-printed, keys sorted, ids in upper case.
    static QByteArray encode(const QList<AutomationRule>& rules);
    static Base::Result<QList<AutomationRule>> decode(const QByteArray& bytes);

    static QJsonObject toJson(const AutomationRule& rule);
    static QJsonObject toJson(const AutomationTrigger& trigger);
    static QJsonObject toJson(const AutomationCondition& condition);
    static QJsonObject toJson(const AutomationAction& action);

    static Base::Result<AutomationRule> rule(const QJsonValue& value);
    static Base::Result<AutomationTrigger> trigger(const QJsonValue& value);
    static Base::Result<AutomationCondition> condition(const QJsonValue& value);
    static Base::Result<AutomationAction> action(const QJsonValue& value);

    // The sentence for a case object without exactly one case key.
    static QString invalidKeysSentence() { return QStringLiteral("Invalid number of keys found, expected one."); }
};

} // namespace Features::Automation
