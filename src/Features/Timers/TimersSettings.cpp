#include "Features/Timers/TimersSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/UserDefaults.h"

#include <algorithm>

namespace Features::Timers {

namespace {

Core::SettingRule<int> longBreakRhythm()
{
    const auto held = [](qint64 every) { return every < 1 ? 0 : int(std::clamp<qint64>(every, 2, 8)); };
    return {[held](const Core::SettingsRules& rules, const QString& key, const int& fallback) {
                const std::optional<qint64> every = rules.wholeNumber(key);
                return every ? held(*every) : fallback;
            },
            [held](Core::SettingsRules& rules, const QString& key, const int& every) {
                rules.store().setObject(key, Platform::SettingsValue(held(every)));
            }};
}

} // namespace

const Core::Setting<int> TimersSettings::Declared::focusLongBreakEvery{QStringLiteral("timer.focusLongBreakEvery"), 4, longBreakRhythm()};

TimersSettings::TimersSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

QList<Core::SettingDeclaration> TimersSettings::declarations()
{
    return {
        Declared::focusWorkMinutes.declaration(),      Declared::focusBreakMinutes.declaration(),
        Declared::focusLongBreakMinutes.declaration(), Declared::focusLongBreakEvery.declaration(),
        Declared::focusStartShortcutName.declaration(), Declared::focusEndShortcutName.declaration(),
    };
}

int TimersSettings::focusWorkMinutes() const
{
    return m_defaults.rules().read(Declared::focusWorkMinutes);
}

FocusBreaks TimersSettings::focusBreaks() const
{
    const Core::SettingsRules& rules = m_defaults.rules();
    return FocusBreaks{rules.read(Declared::focusBreakMinutes), rules.read(Declared::focusLongBreakMinutes),
                       rules.read(Declared::focusLongBreakEvery)};
}

QString TimersSettings::focusStartShortcutName() const
{
    return m_defaults.rules().read(Declared::focusStartShortcutName);
}

QString TimersSettings::focusEndShortcutName() const
{
    return m_defaults.rules().read(Declared::focusEndShortcutName);
}

} // namespace Features::Timers
