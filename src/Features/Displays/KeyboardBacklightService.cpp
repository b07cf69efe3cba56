#include "Features/Displays/KeyboardBacklightService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Platform/Devices/KeyboardBacklight.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Features::Displays {

KeyboardBacklightService::KeyboardBacklightService(Platform::KeyboardBacklight& light, QObject* parent)
    : QObject(parent)
    , m_light(light)
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.displays.keyboard-light")))
{
    // Asked now, so the first palette and panel know.
    read();
}

KeyboardBacklightService::~KeyboardBacklightService() = default;

bool KeyboardBacklightService::isAvailable()
{
    if (!m_available && !m_work->isBusy())
        read();
    return m_available.value_or(false);
}

void KeyboardBacklightService::read(std::function<void()> then)
{
    m_work->run([light = &m_light] { return light->level(); },
                [this, then = std::move(then)](const Base::Result<std::optional<double>>& level) {
                    if (!level) {
                        unanswered(level.error());
                        return;
                    }
                    m_unanswered.reset();
                    received(*level);
                    if (then && m_available.value_or(false))
                        then();
                });
}

void KeyboardBacklightService::unanswered(const QString& sentence)
{
    // Said once while it lasts; whether there is a light is asked again.
    if (m_unanswered == sentence)
        return;
    m_unanswered = sentence;
    Base::Log::displays().notice("Keyboard light not read: {}", Base::pub(sentence));
    emit levelChanged();
}

void KeyboardBacklightService::received(std::optional<double> level)
{
    if (!m_available) {
        m_available = level.has_value();
        if (!*m_available) {
            emit levelChanged();
            return;
        }
    }
    if (!*m_available)
        return;
    if (level)
        publish(float(*level));
    else
        emit levelChanged();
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
    if (m_available == false)
        return;
    read();
}

void KeyboardBacklightService::set(float level)
{
    if (!m_available.value_or(false))
        return;
    const float clamped = std::max(std::min(level, 1.0f), 0.0f);
    m_work->run([light = &m_light, clamped] { light->setLevel(clamped); });
    publish(clamped);
    // What the desktop really applied.
    QTimer::singleShot(400, this, &KeyboardBacklightService::refresh);
}

void KeyboardBacklightService::toggle()
{
    if (m_available == false)
        return;
    read([this] { switchOver(); });
}

void KeyboardBacklightService::switchOver()
{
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
    if (m_available == false)
        return;
    read([this, sixteenths] {
        const float from = m_level ? float(std::lround(*m_level * 16)) : 0.0f;
        set(std::clamp((from + float(sixteenths)) / 16.0f, 0.0f, 1.0f));
    });
}

} // namespace Features::Displays
