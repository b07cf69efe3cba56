#pragma once

#include "Core/InputTap/InputConsumer.h"

#include <QList>
#include <QPointF>
#include <QRect>

#include <functional>
#include <optional>

namespace Features::WindowSwitcher {

// Listens to pointer moves on the input tap and hands on those over the
// task bar's strips, at most one per 16 ms of event time, and one none when
// the pointer leaves them. Rectangle tests only: it never blocks, never asks
// the window system, and never changes or swallows an event. The sink is
// called on the tap's thread and must return at once.
class DockHoverConsumer : public Core::InputConsumer {
public:
    using Sink = std::function<void(std::optional<QPointF>)>;

    static constexpr uint64_t spacingNanoseconds = 16'000'000;

    DockHoverConsumer(QList<QRect> strips, Sink sink);

    QString id() const override { return QStringLiteral("dock.hover"); }
    Core::InputTapLocation location() const override { return Core::InputTapLocation::session; }
    Core::InputEventKindSet kinds() const override { return {Core::InputEventKind::mouseMoved}; }
    bool modifies() const override { return false; }
    int order() const override { return 410; }
    Core::InputDecision decide(const Core::InputEvent& event) override;

private:
    QList<QRect> m_strips;
    Sink m_sink;
    bool m_inside = false;
    uint64_t m_lastSent = 0;
};

} // namespace Features::WindowSwitcher
