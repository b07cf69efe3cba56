#pragma once

#include "Base/Threads/SerialQueue.h"
#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/Keys/KeyboardConfiguration.h"
#include "Features/Input/Keys/QuitGuardSignal.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Core {
class InputTapService;
class SettingsRules;
} // namespace Core

namespace Platform {
class InputRemapping;
class WindowSystem;
} // namespace Platform

namespace Features::Input {

class CapsLockMapping;
class TaskBarClickConsumer;
struct TaskBarClickPlan;

// Turns the keyboard and click settings into consumers under the owner
// "keys" and keeps Caps Lock read as F18 while the super key wants it. GUI
// thread only; the consumers run on the tap thread and reach the hook only
// through the GUI thread's queue.
class KeyboardInputService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Core::SettingsRules& rules;
        Core::InputTapService& taps;
        Platform::InputRemapping& remapping;
        CapsLockMapping& capsLock;
        // This program's identifier; its own windows are never guarded.
        QString ownIdentifier;
        // The task bar's buttons and the windows they stand for; without
        // it clicks on the task bar stay the task bar's.
        Platform::WindowSystem* windows = nullptr;
    };

    static inline const QString owner = QStringLiteral("keys");

    explicit KeyboardInputService(Dependencies dependencies);
    ~KeyboardInputService() override;

    // Does nothing unless the settings read differently from the last time
    // or a tap was refused.
    void apply();
    void stop();
    void turnOffAll();
    bool anyOn() const;
    bool wantsCapsLockMapping() const;

    // For the quit guard's overlays; called on the GUI thread.
    std::function<void(const QuitGuardSignal&)> onQuitSignal;

    const std::optional<KeyboardConfiguration>& applied() const { return m_applied; }
    // Built from the settings afresh, with empty state.
    Core::InputConsumers consumers();

    // Reads the task bar's buttons off the GUI thread and hands their places
    // to the task-bar consumer; a result overtaken by a later refresh is dropped.
    void refreshAreas();

private:
    struct TaskBarSnapshot;

    void reconcileCapsLock();
    void reconcileAreas();
    void carryOut(const TaskBarClickPlan& plan);

    Dependencies m_dependencies;
    std::optional<KeyboardConfiguration> m_applied;
    std::shared_ptr<TaskBarClickConsumer> m_taskBarConsumer;
    // What the task-bar question reads on its own thread, under its lock.
    std::shared_ptr<TaskBarSnapshot> m_taskBar;
    Base::SerialQueue m_areaQueue{QStringLiteral("input.areas")};
    quint64 m_areaGeneration = 0;
    QMetaObject::Connection m_activations;
};

} // namespace Features::Input
