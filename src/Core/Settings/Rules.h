#pragma once

#include "Core/Settings/Setting.h"
#include "Core/Settings/SettingsRules.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The rules of the common kinds of setting, for declaring them:
//   inline const Core::Setting<int> maxEntries{key, 200, Core::Rules::atLeastOne(2000)};
namespace Core::Rules {

// A stored Boolean; anything else reads the fallback.
SettingRule<bool> switchValue();
// A stored whole number held within [lowest, highest].
SettingRule<int> clamped(int lowest, int highest);
// A stored whole number within [lowest, highest], else the fallback.
SettingRule<int> withinOrDefault(int lowest, int highest);
// A stored whole number of at least one, held at most `highest`; below one
// reads the fallback.
SettingRule<int> atLeastOne(int highest);
// A stored whole number of at least one, held within [lowest, highest];
// below one reads the fallback.
SettingRule<int> atLeastOneWithin(int lowest, int highest);
// A list of whole numbers read as a whole: one element of another kind
// reads the fallback.
SettingRule<QList<qint64>> integers();
// A stored number held within [lowest, highest]; not a number reads the fallback.
SettingRule<double> clampedReal(double lowest, double highest);
// A stored number above 0 held within [lowest, highest]; 0, negative or not
// a number reads the fallback.
SettingRule<double> positiveWithin(double lowest, double highest);
// A stored number above 0 as it is; 0, negative or not a number reads the fallback.
SettingRule<double> positive();
SettingRule<QString> text();
// A list of texts read as a whole: one element of another kind reads the fallback.
SettingRule<QStringList> texts();

// One case kept by its name; an unknown name reads the fallback.
template <typename Enum> SettingRule<Enum> namedCase()
{
    return {[](const SettingsRules& rules, const QString& key, const Enum& fallback) {
                return rules.namedCase(key, fallback);
            },
            [](SettingsRules& rules, const QString& key, const Enum& value) {
                rules.store().setObject(key, Platform::SettingsValue(nameOf(value)));
            }};
}

// Cases kept by their names, in order; unknown names are dropped. Nothing
// stored reads the fallback.
template <typename Enum> SettingRule<QList<Enum>> namedCases()
{
    return {[](const SettingsRules& rules, const QString& key, const QList<Enum>& fallback) {
                return rules.object(key) ? rules.namedCases<Enum>(key) : fallback;
            },
            [](SettingsRules& rules, const QString& key, const QList<Enum>& value) { rules.setNamedCases(key, value); }};
}

// A record kept as JSON data, decoded once per stored bytes; data that does
// not decode reads the fallback.
template <typename T, typename Decode, typename Encode> SettingRule<T> record(Decode decode, Encode encode)
{
    return {[decode](const SettingsRules& rules, const QString& key, const T& fallback) {
                return rules.record<T>(key, key, fallback, [&decode](const QByteArray& bytes) -> std::optional<T> {
                    return decode(bytes);
                });
            },
            [encode](SettingsRules& rules, const QString& key, const T& value) { rules.setData(key, encode(value)); }};
}

} // namespace Core::Rules
