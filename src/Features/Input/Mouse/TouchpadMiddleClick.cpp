#include "Features/Input/Mouse/TouchpadMiddleClick.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"
#include "Platform/Input/Pointer/TouchpadClickMethod.h"

namespace Features::Input {

using Method = Platform::TouchpadClickMethod::Method;

TouchpadMiddleClick::TouchpadMiddleClick(Platform::TouchpadClickMethod& method, Core::SettingsRules& rules)
    : m_method(method), m_rules(rules)
{
}

bool TouchpadMiddleClick::isAvailable() const
{
    return m_method.isAvailable();
}

int TouchpadMiddleClick::apply()
{
    QMap<QString, int> saved = m_rules.read(InputSettings::savedTouchpadClickMethods);
    int switched = 0;
    for (const QString& place : m_method.places()) {
        const std::optional<Method> before = m_method.method(place);
        if (!before)
            continue;
        // The first method seen is the one to put back, across launches.
        if (!saved.contains(place)) {
            saved.insert(place, int(*before));
            m_rules.write(InputSettings::savedTouchpadClickMethods, saved);
        }
        switched += *before == Method::fingers || m_method.setMethod(place, Method::fingers);
    }
    if (switched > 0)
        Base::Log::input().notice("Touchpad clicks count fingers in {} places", Base::pub(qint64(switched)));
    return switched;
}

void TouchpadMiddleClick::restore()
{
    const QMap<QString, int> saved = m_rules.read(InputSettings::savedTouchpadClickMethods);
    if (saved.isEmpty())
        return;
    for (auto entry = saved.cbegin(); entry != saved.cend(); ++entry)
        if (entry.value() >= int(Method::none) && entry.value() <= int(Method::deviceDefault))
            m_method.setMethod(entry.key(), Method(entry.value()));
    m_rules.write(InputSettings::savedTouchpadClickMethods, {});
    Base::Log::input().notice("Touchpad click method put back in {} places", Base::pub(qint64(saved.size())));
}

} // namespace Features::Input
