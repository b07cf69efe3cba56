#include "Features/Input/Mouse/MouseAcceleration.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"
#include "Platform/Input/Pointer/PointerAcceleration.h"

namespace Features::Input {

MouseAcceleration::MouseAcceleration(Platform::PointerAcceleration& pointers, Core::SettingsRules& rules)
    : m_pointers(pointers), m_rules(rules)
{
}

bool MouseAcceleration::isAvailable() const
{
    return m_pointers.isAvailable();
}

int MouseAcceleration::apply()
{
    if (!isAvailable())
        return 0;
    QMap<QString, int> saved = m_rules.read(InputSettings::savedMouseLinearScaling);
    int changed = 0;
    for (const QString& mouse : m_pointers.mice()) {
        // Saved before the first change only, across applies and launches.
        if (!saved.contains(mouse)) {
            saved.insert(mouse, m_pointers.linearScaling(mouse).value_or(-1));
            m_rules.write(InputSettings::savedMouseLinearScaling, saved);
        }
        changed += m_pointers.setLinearScaling(mouse, 1);
    }
    if (changed > 0)
        Base::Log::input().notice("Pointer acceleration off for {} mice", Base::pub(qint64(changed)));
    return changed;
}

void MouseAcceleration::restore()
{
    const QMap<QString, int> saved = m_rules.read(InputSettings::savedMouseLinearScaling);
    if (saved.isEmpty())
        return;
    if (isAvailable()) {
        for (const QString& mouse : m_pointers.mice()) {
            const auto value = saved.constFind(mouse);
            if (value != saved.cend())
                m_pointers.setLinearScaling(mouse, std::max(*value, 0));
        }
    }
    m_rules.write(InputSettings::savedMouseLinearScaling, {});
    Base::Log::input().notice("Pointer acceleration put back for {} mice", Base::pub(qint64(saved.size())));
}

} // namespace Features::Input
