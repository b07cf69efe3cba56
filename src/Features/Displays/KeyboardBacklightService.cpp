#include "Features/Displays/KeyboardBacklightService.h"

#include "Base/Log/Log.h"
#include "Platform/Devices/KeyboardBacklight.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Features::Displays {

KeyboardBacklightService::KeyboardBacklightService(Platform::KeyboardBacklight& light, QObject* parent)
    : QObject(parent)
    , m_light(light)
{
}

bool KeyboardBacklightService::isAvailable()
{
    if (!m_available)
        m_available = m_light.level().has_value();
    return *m_available;
}

void KeyboardBacklightService::publish(std::optional<float> level)
{
    if (level == m_level)
        return;
    m_level = level;
    emit levelChanged();
}

void KeyboardBacklightService::refresh()
{
    if (!isAvailable()) {
        publish(std::nullopt);
        return;
    }
    const std::optional<double> read = m_light.level();
    if (read)
        publish(float(*read));
}

void KeyboardBacklightService::set(float level)
{
    if (!isAvailable())
        return;
    const float clamped = std::max(std::min(level, 1.0f), 0.0f);
    m_light.setLevel(clamped);
    publish(clamped);
    // What the desktop really applied.
    QTimer::singleShot(400, this, &KeyboardBacklightService::refresh);
}

void KeyboardBacklightService::toggle()
{
    if (!isAvailable())
        return;
    refresh();
    float target = 0.5f;
    if (m_level && *m_level > onAbove) {
        m_levelBeforeOff = m_level;
        target = 0;
    } else if (m_levelBeforeOff && *m_levelBeforeOff > onAbove) {
        target = *m_levelBeforeOff;
    }
    set(target);
    Base::Log::quickActions().notice("keyboard light {}", Base::pub(target > onAbove ? "on" : "off"));
}

void KeyboardBacklightService::step(int sixteenths)
{
    if (!isAvailable())
        return;
    refresh();
    const float from = m_level ? float(std::lround(*m_level * 16)) : 0.0f;
    set(std::clamp((from + float(sixteenths)) / 16.0f, 0.0f, 1.0f));
}

} // namespace Features::Displays
