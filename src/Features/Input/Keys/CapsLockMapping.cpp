#include "Features/Input/Keys/CapsLockMapping.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"
#include "Platform/Input/Keyboard/InputRemapping.h"
#include "Platform/Settings/UserDefaults.h"

namespace Features::Input {

CapsLockMapping::CapsLockMapping(Platform::InputRemapping& remapping, Core::SettingsRules& rules)
    : m_remapping(remapping), m_rules(rules)
{
}

bool CapsLockMapping::isAvailable() const
{
    return m_remapping.canMapCapsLock();
}

int CapsLockMapping::apply()
{
    if (!isAvailable() || m_remapping.capsLockAsF18())
        return 0;
    m_remapping.setCapsLockAsF18(true);
    Base::Log::input().notice("Caps Lock mapped for the super key on {} keyboards", Base::pub(qint64(1)));
    return 1;
}

void CapsLockMapping::restore()
{
    const bool mapped = m_remapping.capsLockAsF18();
    if (mapped)
        m_remapping.setCapsLockAsF18(false);
    const auto saved = m_rules.object(InputSettings::savedKeyMappingKey);
    const qint64 stale = saved && saved->dictionary() ? qint64(saved->dictionary()->size()) : 0;
    if (saved)
        m_rules.store().removeObject(InputSettings::savedKeyMappingKey);
    if (mapped || stale > 0)
        Base::Log::input().notice("Caps Lock put back on {} keyboards", Base::pub(std::max<qint64>(stale, 1)));
}

} // namespace Features::Input
