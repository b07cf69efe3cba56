#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/Keys/QuitGuard.h"

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace Features::Input {

// Puts the quit guard on the session tap: runs the hold timer, sends the
// chord on once the hold is complete, and passes the signals on (from the
// tap thread).
class QuitGuardConsumer final : public Core::InputConsumer, public std::enable_shared_from_this<QuitGuardConsumer> {
public:
    using Signal = std::function<void(const QuitGuardSignal&)>;

    QuitGuardConsumer(QuitGuard guard, Signal signal);
    ~QuitGuardConsumer() override;

    QString id() const override { return QStringLiteral("keys.quitProtection"); }
    Platform::InputTapLocation location() const override { return Platform::InputTapLocation::session; }
    Core::InputEventKindSet kinds() const override
    {
        return {Core::InputEventKind::keyDown, Core::InputEventKind::keyUp, Core::InputEventKind::flagsChanged};
    }
    bool modifies() const override { return true; }
    int order() const override { return 1100; }
    Core::InputDecision decide(const Core::InputEvent& event) override;
    void attach(const Core::InputTapContext& context) override { m_context = context; }
    void detach() override;

    const QuitGuard& guard() const { return m_guard; }
    // The hold of `token` lasted its time.
    void holdElapsed(int token);

private:
    void startHold(int token);

    QuitGuard m_guard;
    Signal m_signal;
    std::optional<Core::InputTapContext> m_context;
    std::unique_ptr<QTimer> m_timer;
};

} // namespace Features::Input
