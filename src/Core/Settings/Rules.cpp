#include "Core/Settings/Rules.h"

#include <algorithm>
#include <cmath>

namespace Core::Rules {

using Platform::SettingsValue;

namespace {

void storeInteger(SettingsRules& rules, const QString& key, const int& value)
{
    rules.store().setObject(key, SettingsValue(value));
}

void storeReal(SettingsRules& rules, const QString& key, const double& value)
{
    rules.store().setObject(key, SettingsValue(value));
}

std::optional<double> storedReal(const SettingsRules& rules, const QString& key)
{
    const auto stored = rules.object(key);
    const auto real = stored ? stored->toReal() : std::nullopt;
    if (!real || std::isnan(*real))
        return std::nullopt;
    return real;
}

} // namespace

SettingRule<bool> switchValue()
{
    return {[](const SettingsRules& rules, const QString& key, const bool& fallback) {
                return rules.switchValue(key, fallback);
            },
            [](SettingsRules& rules, const QString& key, const bool& value) {
                rules.store().setObject(key, SettingsValue(value));
            }};
}

SettingRule<int> clamped(int lowest, int highest)
{
    return {[lowest, highest](const SettingsRules& rules, const QString& key, const int& fallback) {
                return rules.clamped(key, fallback, lowest, highest);
            },
            storeInteger};
}

SettingRule<int> withinOrDefault(int lowest, int highest)
{
    return {[lowest, highest](const SettingsRules& rules, const QString& key, const int& fallback) {
                return rules.withinOrDefault(key, fallback, lowest, highest);
            },
            storeInteger};
}

SettingRule<int> atLeastOne(int highest)
{
    return {[highest](const SettingsRules& rules, const QString& key, const int& fallback) {
                const auto stored = rules.wholeNumber(key);
                return stored && *stored >= 1 ? int(std::min<qint64>(*stored, highest)) : fallback;
            },
            storeInteger};
}

SettingRule<int> atLeastOneWithin(int lowest, int highest)
{
    return {[lowest, highest](const SettingsRules& rules, const QString& key, const int& fallback) {
                const auto stored = rules.wholeNumber(key);
                return stored && *stored >= 1 ? int(std::clamp<qint64>(*stored, lowest, highest)) : fallback;
            },
            storeInteger};
}

SettingRule<QList<qint64>> integers()
{
    return {[](const SettingsRules& rules, const QString& key, const QList<qint64>& fallback) {
                const auto stored = rules.object(key);
                return stored ? stored->toIntegerList().value_or(fallback) : fallback;
            },
            [](SettingsRules& rules, const QString& key, const QList<qint64>& value) {
                SettingsValue::Array array;
                for (qint64 number : value)
                    array.append(SettingsValue(number));
                rules.store().setObject(key, SettingsValue(array));
            }};
}

SettingRule<double> clampedReal(double lowest, double highest)
{
    return {[lowest, highest](const SettingsRules& rules, const QString& key, const double& fallback) {
                return rules.clampedReal(key, fallback, lowest, highest);
            },
            storeReal};
}

SettingRule<double> positiveWithin(double lowest, double highest)
{
    return {[lowest, highest](const SettingsRules& rules, const QString& key, const double& fallback) {
                const auto stored = storedReal(rules, key);
                return stored && *stored > 0 ? std::clamp(*stored, lowest, highest) : fallback;
            },
            storeReal};
}

SettingRule<double> positive()
{
    return {[](const SettingsRules& rules, const QString& key, const double& fallback) {
                const auto stored = storedReal(rules, key);
                return stored && *stored > 0 ? *stored : fallback;
            },
            storeReal};
}

SettingRule<QString> text()
{
    return {[](const SettingsRules& rules, const QString& key, const QString& fallback) {
                return rules.store().string(key).value_or(fallback);
            },
            [](SettingsRules& rules, const QString& key, const QString& value) {
                rules.store().setObject(key, SettingsValue(value));
            }};
}

SettingRule<QStringList> texts()
{
    return {[](const SettingsRules& rules, const QString& key, const QStringList& fallback) {
                const auto stored = rules.object(key);
                return stored ? stored->toStringList().value_or(fallback) : fallback;
            },
            [](SettingsRules& rules, const QString& key, const QStringList& value) { rules.setTexts(key, value); }};
}

} // namespace Core::Rules
