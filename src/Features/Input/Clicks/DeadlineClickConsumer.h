#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Features/Input/Clicks/BoundedAsk.h"

#include <QList>
#include <QRectF>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Features::Input {

// A left click that may be taken over, but only once a question about what
// lies under the pointer has been answered: a cheap test against areas known
// in advance, then the question on the consumer's own thread with the tap
// waiting at most the deadline. An action in time swallows the press and its
// release and runs off the tap thread; anything else lets the click through.
class DeadlineClickConsumer : public Core::InputConsumer,
                              public std::enable_shared_from_this<DeadlineClickConsumer> {
public:
    using Action = std::function<void()>;
    // Callable from any thread: the click point and the front app's identity.
    using Question = std::function<std::optional<Action>(QPointF point, const std::optional<QString>& frontmost)>;
    // Where actions run; by default the global thread pool.
    using Runner = std::function<void(Action)>;

    DeadlineClickConsumer(QString id, int order, std::chrono::milliseconds deadline, Question question,
                          Runner runner = {});

    QString id() const override { return m_id; }
    Core::InputTapLocation location() const override { return Core::InputTapLocation::session; }
    Core::InputEventKindSet kinds() const override;
    bool modifies() const override { return true; }
    int order() const override { return m_order; }
    Core::InputDecision decide(const Core::InputEvent& event) override;
    void attach(const Core::InputTapContext& context) override;
    void detach() override;

    // Any thread: replaced on the tap thread; nothing while not attached.
    void setAreas(QList<QRectF> areas);

private:
    bool inAnyArea(const QPointF& point) const;

    QString m_id;
    int m_order;
    std::chrono::milliseconds m_deadline;
    Question m_question;
    Runner m_runner;
    BoundedAsk m_ask;
    QList<QRectF> m_areas;
    bool m_swallowingUp = false;
    std::optional<Core::InputTapContext> m_context;
    // The tap thread's loop while attached, read by `setAreas` from other threads.
    std::atomic<QObject*> m_runLoop{nullptr};
};

} // namespace Features::Input
