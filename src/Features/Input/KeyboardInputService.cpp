#include "Features/Input/KeyboardInputService.h"

#include "Base/Log/Log.h"
#include "Core/InputTap/InputTapService.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/CapsLockMapping.h"
#include "Features/Input/InputRule.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/KeyDebounceRule.h"
#include "Features/Input/QuitGuardConsumer.h"
#include "Features/Input/SuperKeyConsumer.h"
#include "Platform/Input/InputRemapping.h"

#include <QPointer>

namespace Features::Input {

KeyboardInputService::KeyboardInputService(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

KeyboardInputService::~KeyboardInputService() = default;

void KeyboardInputService::apply()
{
    const KeyboardConfiguration configuration
        = KeyboardConfiguration::read(m_dependencies.rules, m_dependencies.remapping.hasDeviceAccess());
    if (m_applied == configuration && !m_dependencies.taps.isRefused())
        return;
    m_applied = configuration;
    m_dependencies.taps.setConsumers(consumers(), owner);
    reconcileCapsLock();
}

Core::InputConsumers KeyboardInputService::consumers()
{
    using S = InputSettings;
    const Core::SettingsRules& rules = m_dependencies.rules;
    Core::InputConsumers list;
    if (rules.read(S::keyDebounce)) {
        KeyDebounceRule rule;
        rule.thresholdMilliseconds = rules.read(S::keyDebounceMilliseconds);
        for (qint64 key : rules.read(S::keyDebounceKeys))
            rule.keys.insert(key);
        list.push_back(std::make_shared<InputRuleConsumer<KeyDebounceRule>>(rule));
    }
    if (rules.read(S::superKey)) {
        list.push_back(std::make_shared<SuperKeyConsumer>(
            SuperKeyMachine{SuperKeySources::fromName(rules.read(S::superKeySource)),
                            SuperKeyModifierSets::fromName(rules.read(S::superKeyModifiers)),
                            rules.read(S::superKeyTapSendsEscape)}));
    }
    if (rules.read(S::quitProtection)) {
        QuitGuard guard;
        guard.mode = rules.read(S::quitProtectionMode) == QLatin1String("twice") ? QuitProtectionMode::twice
                                                                                 : QuitProtectionMode::hold;
        guard.holdSeconds = rules.read(S::quitProtectionHoldSeconds);
        guard.guardsClose = rules.read(S::quitProtectionGuardsClose);
        guard.onlyListed = rules.read(S::quitProtectionOnlyListed);
        const QStringList apps = rules.read(S::quitProtectionApps);
        guard.apps = QSet<QString>(apps.cbegin(), apps.cend());
        guard.ownBundleID = m_dependencies.ownIdentifier;
        // Called on the tap thread: hand a copy to the GUI thread and return.
        auto forward = [service = QPointer<KeyboardInputService>(this)](const QuitGuardSignal& signal) {
            QMetaObject::invokeMethod(service.data(), [service, signal] {
                if (service && service->onQuitSignal)
                    service->onQuitSignal(signal);
            }, Qt::QueuedConnection);
        };
        list.push_back(std::make_shared<QuitGuardConsumer>(guard, forward));
    }
    // The file manager's cut and paste, task-bar clicks and window buttons
    // have no consumer on this desktop: their switches are only stored.
    return list;
}

bool KeyboardInputService::wantsCapsLockMapping() const
{
    return m_dependencies.rules.read(InputSettings::superKey)
        && SuperKeySources::fromName(m_dependencies.rules.read(InputSettings::superKeySource))
        == SuperKeySource::capsLock;
}

void KeyboardInputService::reconcileCapsLock()
{
    if (wantsCapsLockMapping() && m_dependencies.remapping.hasDeviceAccess() && m_dependencies.capsLock.isAvailable())
        m_dependencies.capsLock.apply();
    else
        m_dependencies.capsLock.restore();
}

void KeyboardInputService::stop()
{
    m_dependencies.capsLock.restore();
    m_dependencies.taps.setConsumers({}, owner);
    m_applied.reset();
}

void KeyboardInputService::turnOffAll()
{
    for (const auto& setting : InputSettings::keyboardSwitches())
        m_dependencies.rules.write(setting, false);
    apply();
    Base::Log::input().notice("Every keyboard and click change switched off");
}

bool KeyboardInputService::anyOn() const
{
    for (const auto& setting : InputSettings::keyboardSwitches())
        if (m_dependencies.rules.read(setting))
            return true;
    return false;
}

} // namespace Features::Input
