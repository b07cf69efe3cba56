#include "Features/Input/Mouse/SmoothScrollConsumer.h"

#include "Features/Input/Mouse/ScrollWheel.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>

namespace Features::Input {

namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int32_t clampedPixels(int64_t pixels)
{
    return int32_t(std::clamp<int64_t>(pixels, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

} // namespace

SmoothScrollConsumer::SmoothScrollConsumer(Clock clock) : m_clock(clock ? std::move(clock) : Clock(steadySeconds)) {}

SmoothScrollConsumer::~SmoothScrollConsumer() = default;

Core::InputDecision SmoothScrollConsumer::decide(const Core::InputEvent& event)
{
    if (!m_context || ScrollWheel::isGesture(event))
        return Core::InputDecision::pass();
    const Platform::ScrollFields& scroll = event.scroll;
    const double dy = scroll.pointY != 0 ? double(scroll.pointY) : 10.0 * double(scroll.lineY);
    const double dx = scroll.pointX != 0 ? double(scroll.pointX) : 10.0 * double(scroll.lineX);
    if (dy == 0 && dx == 0)
        return Core::InputDecision::pass();
    m_animator.add(dy, dx, m_clock());
    startTimer();
    return Core::InputDecision::drop();
}

void SmoothScrollConsumer::startTimer()
{
    if (m_timer || !m_context || !m_context->runLoop)
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer.get(), &QTimer::timeout, m_context->runLoop, [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->tick();
    });
    m_timer->start(1000 / 120);
    QTimer::singleShot(0, m_context->runLoop, [weak = weak_from_this()] {
        if (const auto self = weak.lock(); self && self->m_timer)
            self->tick();
    });
}

void SmoothScrollConsumer::tick()
{
    const SmoothScrollAnimator::Step step = m_animator.step(m_clock());
    if ((step.dy != 0 || step.dx != 0) && m_context && m_context->poster)
        m_context->poster(Core::SyntheticInput::scrollPixels(clampedPixels(step.dy), clampedPixels(step.dx)));
    if (!m_animator.isActive && m_timer) {
        m_timer->stop();
        m_timer.release()->deleteLater();
    }
}

void SmoothScrollConsumer::detach()
{
    m_timer.reset();
    m_context.reset();
}

} // namespace Features::Input
