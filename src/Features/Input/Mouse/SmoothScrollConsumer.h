#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/Mouse/SmoothScrollAnimator.h"

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace Features::Input {

// Swallows wheel notches and replays them as an eased run of pixel scrolls
// at 120 a second; idle between runs.
class SmoothScrollConsumer final : public Core::InputConsumer,
                                   public std::enable_shared_from_this<SmoothScrollConsumer> {
public:
    // Seconds on a steady clock.
    using Clock = std::function<double()>;

    explicit SmoothScrollConsumer(Clock clock = {});
    ~SmoothScrollConsumer() override;

    QString id() const override { return QStringLiteral("mouse.smoothScroll"); }
    Platform::InputTapLocation location() const override { return Platform::InputTapLocation::session; }
    Core::InputEventKindSet kinds() const override { return {Core::InputEventKind::scroll}; }
    bool modifies() const override { return true; }
    int order() const override { return 120; }
    Core::InputDecision decide(const Core::InputEvent& event) override;
    void attach(const Core::InputTapContext& context) override { m_context = context; }
    void detach() override;

    bool isAnimating() const { return m_timer != nullptr; }
    // One firing of the timer.
    void tick();

private:
    void startTimer();

    Clock m_clock;
    SmoothScrollAnimator m_animator;
    std::optional<Core::InputTapContext> m_context;
    std::unique_ptr<QTimer> m_timer;
};

} // namespace Features::Input
