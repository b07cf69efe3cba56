#include "Features/Input/Mouse/MouseInputService.h"

#include "Base/Log/Log.h"
#include "Core/InputTap/InputTapService.h"
#include "Core/Settings/Defaults.h"
#include "Features/Input/Mouse/ButtonShortcutRule.h"
#include "Features/Input/Mouse/ClickFilterRule.h"
#include "Features/Input/InputRule.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Mouse/InvertScrollRule.h"
#include "Features/Input/Mouse/LinearScrollRule.h"
#include "Features/Input/Mouse/MouseAcceleration.h"
#include "Features/Input/Mouse/MultitouchFingers.h"
#include "Features/Input/Mouse/SideButtonRule.h"
#include "Features/Input/Mouse/SmoothScrollConsumer.h"
#include "Features/Input/Mouse/TouchpadMiddleClick.h"
#include "Platform/Input/Pointer/PointerAcceleration.h"

#include <QTimer>

namespace Features::Input {

MouseInputService::MouseInputService(Dependencies dependencies) : m_dependencies(dependencies) {}

MouseInputService::~MouseInputService()
{
    stopWatchingMice();
}

void MouseInputService::apply()
{
    const MouseConfiguration configuration = MouseConfiguration::read(m_dependencies.defaults);
    if (m_applied == configuration && !m_dependencies.taps.isRefused())
        return;
    const bool accelerationUnaffected = m_applied && m_applied->accelerationOff == configuration.accelerationOff;
    const bool middleClickUnaffected = m_applied && m_applied->middleClick == configuration.middleClick;
    m_applied = configuration;
    holdFingersAsNeeded();
    m_dependencies.taps.setConsumers(consumers(m_dependencies.fingers.source()), owner);
    if (!middleClickUnaffected) {
        if (configuration.middleClick)
            m_dependencies.middleClick.apply();
        else
            m_dependencies.middleClick.restore();
    }
    if (accelerationUnaffected)
        return;
    if (configuration.accelerationOff) {
        m_dependencies.acceleration.apply();
        watchForMice();
    } else {
        stopWatchingMice();
        m_dependencies.acceleration.restore();
    }
}

// Exactly one use of the finger watch while the click filter is on: the
// middle click is the touchpad driver's own.
void MouseInputService::holdFingersAsNeeded()
{
    const bool wanted = m_applied->clickFilter;
    if (wanted && !m_fingersHeld) {
        m_dependencies.fingers.acquire();
        m_fingersHeld = true;
    } else if (!wanted && m_fingersHeld) {
        m_dependencies.fingers.release();
        m_fingersHeld = false;
    }
}

Core::InputConsumers MouseInputService::consumers(const FingerSource& fingers) const
{
    using S = InputSettings;
    const Core::SettingsRules& rules = m_dependencies.defaults.rules();
    Core::InputConsumers list;
    if (rules.read(S::clickFilter)) {
        ClickFilterRule rule;
        rule.thresholdMilliseconds = rules.read(S::clickFilterMilliseconds);
        rule.fingers = fingers;
        list.push_back(std::make_shared<InputRuleConsumer<ClickFilterRule>>(rule));
    }
    if (rules.read(S::buttonShortcutsEnabled)) {
        ButtonShortcutRule rule;
        const QMap<QString, Core::GlobalShortcut> stored = m_dependencies.defaults.shortcutMap(S::buttonShortcutsKey);
        for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry)
            if (const auto trigger = MouseTriggers::fromName(entry.key()))
                rule.bindings[*trigger] = entry.value();
        if (!rule.bindings.empty())
            list.push_back(std::make_shared<InputRuleConsumer<ButtonShortcutRule>>(rule));
    }
    if (rules.read(S::sideButtons)) {
        SideButtonRule rule;
        const QStringList excluded = rules.read(S::sideButtonsExcludedApps);
        rule.excludedDesktopIDs = QSet<QString>(excluded.cbegin(), excluded.cend());
        list.push_back(std::make_shared<InputRuleConsumer<SideButtonRule>>(rule));
    }
    if (rules.read(S::invertMouseScroll))
        list.push_back(std::make_shared<InputRuleConsumer<InvertScrollRule>>(InvertScrollRule{}));
    if (rules.read(S::linearScroll)) {
        LinearScrollRule rule;
        rule.lines = rules.read(S::linearScrollLines);
        list.push_back(std::make_shared<InputRuleConsumer<LinearScrollRule>>(rule));
    }
    if (rules.read(S::smoothScroll))
        list.push_back(std::make_shared<SmoothScrollConsumer>());
    return list;
}

// A mouse plugged in while acceleration is off is switched a second later;
// mice already switched keep their saved values.
void MouseInputService::watchForMice()
{
    if (m_attachWatch)
        return;
    m_attachWatch = connect(&m_dependencies.pointers, &Platform::PointerAcceleration::deviceAttached, this, [this] {
        QTimer::singleShot(reapplyAfterAttachMilliseconds, this, [this] {
            if (m_dependencies.defaults.rules().read(InputSettings::mouseAccelerationOff))
                m_dependencies.acceleration.apply();
        });
    });
}

void MouseInputService::stopWatchingMice()
{
    disconnect(m_attachWatch);
    m_attachWatch = {};
}

void MouseInputService::stop()
{
    stopWatchingMice();
    m_dependencies.acceleration.restore();
    m_dependencies.middleClick.restore();
    m_dependencies.taps.setConsumers({}, owner);
    m_applied.reset();
}

void MouseInputService::turnOffAll()
{
    for (const auto& setting : InputSettings::mouseSwitches())
        m_dependencies.defaults.rules().write(setting, false);
    apply();
    Base::Log::input().notice("Every mouse change switched off");
}

bool MouseInputService::tapFeaturesOn() const
{
    using S = InputSettings;
    const Core::SettingsRules& rules = m_dependencies.defaults.rules();
    for (const auto& setting : {S::invertMouseScroll, S::linearScroll, S::smoothScroll, S::sideButtons, S::clickFilter})
        if (rules.read(setting))
            return true;
    return rules.read(S::buttonShortcutsEnabled)
        && !m_dependencies.defaults.shortcutMap(S::buttonShortcutsKey).isEmpty();
}

} // namespace Features::Input

namespace Features::Input {

bool MouseInputService::accelerationOff() const
{
    return m_dependencies.defaults.rules().read(InputSettings::mouseAccelerationOff);
}

} // namespace Features::Input
