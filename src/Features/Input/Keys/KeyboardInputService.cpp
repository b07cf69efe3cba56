#include "Features/Input/Keys/KeyboardInputService.h"

#include "Base/Log/Log.h"
#include "Core/InputTap/InputTapService.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Input/Keys/CapsLockMapping.h"
#include "Features/Input/Clicks/ClickTargets.h"
#include "Features/Input/InputRule.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Keys/KeyDebounceRule.h"
#include "Features/Input/Keys/QuitGuardConsumer.h"
#include "Features/Input/Keys/SuperKeyConsumer.h"
#include "Features/Input/Clicks/TaskBarClickConsumer.h"
#include "Features/Input/Clicks/TaskBarClickPlan.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Input/Keyboard/InputRemapping.h"

#include <QPointer>
#include <QTimer>

#include <mutex>

namespace Features::Input {

namespace {

// The consumers attach on the tap thread a moment after a push and drop
// areas handed to them before; a second refresh serves them.
constexpr int areasAgainMilliseconds = 300;

} // namespace

struct KeyboardInputService::TaskBarSnapshot {
    std::mutex lock;
    QList<Platform::TaskBarButton> buttons;
    std::optional<qint32> frontProcess;
};

KeyboardInputService::KeyboardInputService(Dependencies dependencies)
    : m_dependencies(std::move(dependencies)), m_taskBar(std::make_shared<TaskBarSnapshot>())
{
}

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
    reconcileAreas();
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
        guard.ownDesktopID = m_dependencies.ownIdentifier;
        // Called on the tap thread: hand a copy to the GUI thread and return.
        auto forward = [service = QPointer<KeyboardInputService>(this)](const QuitGuardSignal& signal) {
            QMetaObject::invokeMethod(service.data(), [service, signal] {
                if (service && service->onQuitSignal)
                    service->onQuitSignal(signal);
            }, Qt::QueuedConnection);
        };
        list.push_back(std::make_shared<QuitGuardConsumer>(guard, forward));
    }
    m_taskBarConsumer.reset();
    if (rules.read(S::taskBarClicks) && m_dependencies.windows) {
        const TaskBarClickAction action = TaskBarClickActions::fromName(rules.read(S::taskBarClickAction));
        // On the consumer's own thread: only the snapshot is read; the
        // windows are changed on the GUI thread.
        auto question = [snapshot = m_taskBar, action, service = QPointer<KeyboardInputService>(this)](
                            QPointF point, const std::optional<QString>&) -> std::optional<DeadlineClickConsumer::Action> {
            std::optional<TaskBarClickPlan> plan;
            {
                const std::lock_guard locked(snapshot->lock);
                plan = TaskBarClickPlan::make(point, snapshot->buttons, snapshot->frontProcess, action);
            }
            if (!plan)
                return std::nullopt;
            return DeadlineClickConsumer::Action([service, plan = *plan] {
                QMetaObject::invokeMethod(service.data(), [service, plan] {
                    if (service)
                        service->carryOut(plan);
                }, Qt::QueuedConnection);
            });
        };
        m_taskBarConsumer = std::make_shared<TaskBarClickConsumer>(question);
        list.push_back(m_taskBarConsumer);
    }
    // The file manager's cut and paste and the maximise button have no
    // consumer on this desktop: their switches are only stored.
    return list;
}

void KeyboardInputService::carryOut(const TaskBarClickPlan& plan)
{
    for (quint64 window : plan.minimise)
        m_dependencies.windows->minimise(window);
    if (plan.raise)
        m_dependencies.windows->raise(plan.raise, plan.pid, 0);
}

// The buttons move as windows come and go; an activation is when a click on
// the front app's button becomes likely, so the places are read again then.
void KeyboardInputService::reconcileAreas()
{
    if (!m_taskBarConsumer) {
        disconnect(m_activations);
        m_activations = {};
        return;
    }
    if (!m_activations) {
        m_dependencies.windows->followActivations();
        m_activations = connect(m_dependencies.windows, &Platform::WindowSystem::activated, this,
                                &KeyboardInputService::refreshAreas);
    }
    refreshAreas();
    QTimer::singleShot(areasAgainMilliseconds, this, &KeyboardInputService::refreshAreas);
}

void KeyboardInputService::refreshAreas()
{
    if (!m_taskBarConsumer)
        return;
    const quint64 generation = ++m_areaGeneration;
    const std::optional<qint32> front = m_dependencies.windows->activeProcess();
    m_areaQueue.async([service = QPointer<KeyboardInputService>(this), windows = m_dependencies.windows,
                       consumer = m_taskBarConsumer, snapshot = m_taskBar, generation, front] {
        const QList<Platform::TaskBarButton> buttons = windows->taskBarButtons();
        QMetaObject::invokeMethod(service.data(), [=] {
            if (!service || service->m_areaGeneration != generation)
                return;
            {
                const std::lock_guard locked(snapshot->lock);
                snapshot->buttons = buttons;
                snapshot->frontProcess = front;
            }
            consumer->setAreas(ClickTargets::taskBarAreas(buttons));
        }, Qt::QueuedConnection);
    });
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
    disconnect(m_activations);
    m_activations = {};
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
