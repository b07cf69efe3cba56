#include "Features/Input/Clicks/DeadlineClickConsumer.h"

#include "Features/Input/Clicks/ClickTargets.h"

#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>

namespace Features::Input {

DeadlineClickConsumer::DeadlineClickConsumer(QString id, int order, std::chrono::milliseconds deadline,
                                             Question question, Runner runner)
    : m_id(id), m_order(order), m_deadline(deadline), m_question(std::move(question)), m_runner(std::move(runner)),
      m_ask(QStringLiteral("input.") + id)
{
    if (!m_runner)
        m_runner = [](Action action) { QThreadPool::globalInstance()->start(std::move(action)); };
}

Core::InputEventKindSet DeadlineClickConsumer::kinds() const
{
    return {Core::InputEventKind::leftDown, Core::InputEventKind::leftUp};
}

bool DeadlineClickConsumer::inAnyArea(const QPointF& point) const
{
    return std::any_of(m_areas.cbegin(), m_areas.cend(),
                       [&](const QRectF& area) { return ClickTargets::holds(area, point); });
}

Core::InputDecision DeadlineClickConsumer::decide(const Core::InputEvent& event)
{
    if (event.kind == Core::InputEventKind::leftUp) {
        if (!m_swallowingUp)
            return Core::InputDecision::pass();
        m_swallowingUp = false;
        return Core::InputDecision::drop();
    }
    if (event.kind != Core::InputEventKind::leftDown || !m_context || !inAnyArea(event.location))
        return Core::InputDecision::pass();
    std::optional<Action> action = m_ask.ask<Action>(
        m_deadline, [question = m_question, point = event.location, frontmost = event.frontmostDesktopID] {
            return question(point, frontmost);
        });
    if (!action || !*action)
        return Core::InputDecision::pass();
    m_swallowingUp = true;
    m_runner(std::move(*action));
    return Core::InputDecision::drop();
}

void DeadlineClickConsumer::attach(const Core::InputTapContext& context)
{
    m_context = context;
    m_runLoop = context.runLoop;
}

void DeadlineClickConsumer::detach()
{
    m_runLoop = nullptr;
    m_context.reset();
}

void DeadlineClickConsumer::setAreas(QList<QRectF> areas)
{
    QObject* runLoop = m_runLoop;
    if (!runLoop)
        return;
    QMetaObject::invokeMethod(runLoop, [weak = weak_from_this(), areas = std::move(areas)] {
        if (const auto consumer = weak.lock())
            consumer->m_areas = areas;
    }, Qt::QueuedConnection);
}

} // namespace Features::Input
