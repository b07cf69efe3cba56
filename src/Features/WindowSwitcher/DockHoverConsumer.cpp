#include "Features/WindowSwitcher/DockHoverConsumer.h"

#include "Core/InputTap/InputEvent.h"

namespace Features::WindowSwitcher {

DockHoverConsumer::DockHoverConsumer(QList<QRect> strips, Sink sink)
    : m_strips(std::move(strips))
    , m_sink(std::move(sink))
{
}

Core::InputDecision DockHoverConsumer::decide(const Core::InputEvent& event)
{
    const double x = event.pointX;
    const double y = event.pointY;
    bool hit = false;
    for (const QRect& strip : m_strips) {
        // The far edges are outside.
        if (x >= strip.x() && x < strip.x() + strip.width() && y >= strip.y() && y < strip.y() + strip.height()) {
            hit = true;
            break;
        }
    }
    if (hit) {
        m_inside = true;
        if (event.timestamp - m_lastSent >= spacingNanoseconds) {
            m_lastSent = event.timestamp;
            m_sink(QPointF(x, y));
        }
    } else if (m_inside) {
        m_inside = false;
        m_sink(std::nullopt);
    }
    return Core::InputDecision::pass();
}

} // namespace Features::WindowSwitcher
