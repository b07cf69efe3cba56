#include "Features/Displays/DisplaysSettings.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"

namespace Features::Displays {

namespace {

std::optional<double> storedSoftwareLevel(const Platform::SettingsValue& value)
{
    const std::optional<double> level = value.toReal();
    if (!level || !(*level >= 0 && *level <= 1))
        return std::nullopt;
    return level;
}

Core::SettingRule<QMap<QString, double>> softwareLevelsRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QMap<QString, double>&) {
                return rules.map<double>(key, storedSoftwareLevel);
            },
            [](Core::SettingsRules& rules, const QString& key, const QMap<QString, double>& values) {
                QMap<QString, double> kept;
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    if (it.value() < 0.999)
                        kept.insert(it.key(), it.value());
                rules.store().setObject(key, Core::SettingsRules::dictionaryOf(kept));
            }};
}

} // namespace

const Core::Setting<QMap<QString, double>> DisplaysSettings::Declared::softwareBrightness{
    QStringLiteral("displays.softwareBrightness"), {}, softwareLevelsRule()};

QList<Core::SettingDeclaration> DisplaysSettings::declarations()
{
    return {Declared::softwareBrightness.declaration(),
            Declared::brightnessStep.declaration(),
            {Declared::brightnessUpShortcut},
            {Declared::brightnessDownShortcut},
            {Declared::allOnShortcut}};
}

DisplaysSettings::DisplaysSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

QMap<QString, double> DisplaysSettings::softwareBrightness() const
{
    return m_defaults.rules().read(Declared::softwareBrightness);
}

void DisplaysSettings::setSoftwareBrightness(const QString& key, double level)
{
    QMap<QString, double> levels = softwareBrightness();
    levels.insert(key, level);
    m_defaults.rules().write(Declared::softwareBrightness, levels);
}

double DisplaysSettings::brightnessStep() const
{
    return m_defaults.rules().read(Declared::brightnessStep);
}

} // namespace Features::Displays
