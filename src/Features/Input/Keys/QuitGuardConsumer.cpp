#include "Features/Input/Keys/QuitGuardConsumer.h"

#include <QTimer>

namespace Features::Input {

QuitGuardConsumer::QuitGuardConsumer(QuitGuard guard, Signal signal)
    : m_guard(std::move(guard)), m_signal(std::move(signal))
{
}

QuitGuardConsumer::~QuitGuardConsumer() = default;

Core::InputDecision QuitGuardConsumer::decide(const Core::InputEvent& event)
{
    if (!m_context)
        return Core::InputDecision::pass();
    const QuitGuard::Outcome outcome = m_guard.decide(event);
    if (outcome.signal && m_signal)
        m_signal(*outcome.signal);
    if (outcome.startHold)
        startHold(*outcome.startHold);
    return outcome.decision;
}

void QuitGuardConsumer::startHold(int token)
{
    m_timer.reset();
    if (!m_context->runLoop)
        return;
    // Made on the tap thread, so it fires there.
    m_timer = std::make_unique<QTimer>();
    m_timer->setSingleShot(true);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_context->runLoop, [weak = weak_from_this(), token] {
        if (const auto self = weak.lock())
            self->holdElapsed(token);
    });
    m_timer->start(int(m_guard.holdSeconds * 1000));
}

void QuitGuardConsumer::holdElapsed(int token)
{
    if (m_timer) {
        m_timer->stop();
        m_timer.release()->deleteLater();
    }
    const int64_t key = m_guard.phase.keyCode;
    if (!m_guard.holdElapsed(token))
        return;
    if (m_context && m_context->poster)
        m_context->poster(Core::SyntheticInput::keyPress(uint16_t(key), QuitGuard::chordModifier));
    if (m_signal)
        m_signal(QuitGuardSignal::finished(true));
}

void QuitGuardConsumer::detach()
{
    m_timer.reset();
    if (m_guard.isHoldingUndone() && m_signal)
        m_signal(QuitGuardSignal::finished(false));
    m_context.reset();
}

} // namespace Features::Input
