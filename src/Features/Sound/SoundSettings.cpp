#include "Features/Sound/SoundSettings.h"

#include "Core/Settings/Defaults.h"
#include "Features/Sound/MixerLevel.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace Features::Sound {

namespace {

std::optional<QList<Core::AudioPriorityEntry>> decodedPriorityList(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    QList<Core::AudioPriorityEntry> entries;
    for (const QJsonValue& element : document.array()) {
        const std::optional<Core::AudioPriorityEntry> entry = Core::AudioPriorityEntry::fromJson(element.toObject());
        if (!element.isObject() || !entry)
            return std::nullopt;
        entries.append(*entry);
    }
    return entries;
}

QByteArray encodedPriorityList(const QList<Core::AudioPriorityEntry>& entries)
{
    QJsonArray array;
    for (const Core::AudioPriorityEntry& entry : entries)
        array.append(entry.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Core::SettingRule<QList<Core::AudioPriorityEntry>> priorityListRule()
{
    return Core::Rules::record<QList<Core::AudioPriorityEntry>>(decodedPriorityList, encodedPriorityList);
}

template <typename Value> Core::SettingRule<QMap<QString, Value>> mapRule(std::optional<Value> (*cast)(const Platform::SettingsValue&))
{
    return {[cast](const Core::SettingsRules& rules, const QString& key, const QMap<QString, Value>&) {
                return rules.map<Value>(key, cast);
            },
            [](Core::SettingsRules& rules, const QString& key, const QMap<QString, Value>& values) {
                rules.store().setObject(key, Core::SettingsRules::dictionaryOf(values));
            }};
}

std::optional<QString> storedUid(const Platform::SettingsValue& value)
{
    return value.toString();
}

} // namespace

const Core::Setting<QList<Core::AudioPriorityEntry>> SoundSettings::Declared::priorityOutputs{
    QStringLiteral("mixer.priority.outputs"), {}, priorityListRule()};
const Core::Setting<QList<Core::AudioPriorityEntry>> SoundSettings::Declared::priorityInputs{
    QStringLiteral("mixer.priority.inputs"), {}, priorityListRule()};
const Core::Setting<QMap<QString, QString>> SoundSettings::Declared::appOutputDevices{
    QStringLiteral("mixer.appOutputDevices"), {}, mapRule<QString>(storedUid)};

QList<Core::SettingDeclaration> SoundSettings::declarations()
{
    return {
        Declared::headphoneGuardEnabled.declaration(), Declared::headphoneGuardLevel.declaration(),
        Declared::priorityEnabled.declaration(),       Declared::priorityOutputs.declaration(),
        Declared::priorityInputs.declaration(),        Declared::allowsBoost.declaration(),
        Declared::appOutputDevices.declaration(),
        {Declared::microphoneMuteShortcut},
    };
}

SoundSettings::SoundSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

bool SoundSettings::headphoneGuardEnabled() const
{
    return m_defaults.rules().read(Declared::headphoneGuardEnabled);
}

float SoundSettings::headphoneGuardLevel() const
{
    const double level = m_defaults.rules().read(Declared::headphoneGuardLevel);
    return std::isnan(level) ? 0.0f : float(level);
}

bool SoundSettings::priorityEnabled() const
{
    return m_defaults.rules().read(Declared::priorityEnabled);
}

QList<Core::AudioPriorityEntry> SoundSettings::priorityList(bool inputs) const
{
    return m_defaults.rules().read(inputs ? Declared::priorityInputs : Declared::priorityOutputs);
}

void SoundSettings::setPriorityList(const QList<Core::AudioPriorityEntry>& list, bool inputs)
{
    m_defaults.rules().write(inputs ? Declared::priorityInputs : Declared::priorityOutputs, list);
}

bool SoundSettings::allowsBoost() const
{
    return m_defaults.rules().read(Declared::allowsBoost);
}

float SoundSettings::levelCeiling() const
{
    return allowsBoost() ? MixerLevel::boostCeiling : 1.0f;
}

QMap<QString, QString> SoundSettings::appOutputDevices() const
{
    return m_defaults.rules().read(Declared::appOutputDevices);
}

void SoundSettings::setAppOutputDevices(const QMap<QString, QString>& pins)
{
    m_defaults.rules().write(Declared::appOutputDevices, pins);
}

} // namespace Features::Sound
