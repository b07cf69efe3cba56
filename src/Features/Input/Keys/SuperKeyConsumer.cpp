#include "Features/Input/Keys/SuperKeyConsumer.h"

#include "Features/Input/Keys/KeyCodes.h"

#include <QTimer>

namespace Features::Input {

Core::InputDecision SuperKeyConsumer::decide(const Core::InputEvent& event)
{
    const SuperKeyMachine::Outcome outcome = m_machine.decide(event);
    if (outcome.sendsEscapeLater && m_context && m_context->runLoop) {
        QTimer::singleShot(escapeDelayMilliseconds, m_context->runLoop, [weak = weak_from_this()] {
            const auto self = weak.lock();
            if (self && self->m_context && self->m_context->poster)
                self->m_context->poster(Core::SyntheticInput::keyPress(KeyCodes::escape, 0));
        });
    }
    return outcome.decision;
}

} // namespace Features::Input
