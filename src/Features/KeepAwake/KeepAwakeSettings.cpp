#include "Features/KeepAwake/KeepAwakeSettings.h"

#include "Core/Settings/Defaults.h"

namespace Features::KeepAwake {

QList<Core::SettingDeclaration> KeepAwakeSettings::declarations()
{
    return {Declared::allowsDisplaySleep.declaration(), Declared::duration.declaration(),
            Declared::startsAtLaunch.declaration(), Declared::showsInMenuBar.declaration()};
}

KeepAwakeSettings::KeepAwakeSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
{
}

bool KeepAwakeSettings::allowsDisplaySleep() const
{
    return m_defaults.rules().read(Declared::allowsDisplaySleep);
}

std::optional<double> KeepAwakeSettings::defaultDuration() const
{
    const double seconds = m_defaults.rules().read(Declared::duration);
    return seconds > 0 ? std::optional(seconds) : std::nullopt;
}

bool KeepAwakeSettings::startsAtLaunch() const
{
    return m_defaults.rules().read(Declared::startsAtLaunch);
}

} // namespace Features::KeepAwake
