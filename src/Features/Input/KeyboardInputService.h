#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/KeyboardConfiguration.h"
#include "Features/Input/QuitGuardSignal.h"

#include <QObject>

#include <functional>
#include <optional>

namespace Core {
class InputTapService;
class SettingsRules;
} // namespace Core

namespace Platform {
class InputRemapping;
}

namespace Features::Input {

class CapsLockMapping;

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

private:
    void reconcileCapsLock();

    Dependencies m_dependencies;
    std::optional<KeyboardConfiguration> m_applied;
};

} // namespace Features::Input
