#pragma once

#include "UI/Panel/OnScreenState.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace UI {

// Runs `begin` when the window holding a view comes on screen (shown and not
// covered) and `end` when it goes off screen, closes, or the view leaves it,
// so work that only matters while seen runs only then. Lives as the view's
// child, takes no space; going away while active runs `end`.
class OnScreenWatcher : public QObject {
public:
    using Action = std::function<void()>;

    OnScreenWatcher(QWidget* view, Action begin, Action end);
    ~OnScreenWatcher() override;

    // Runs neither; the next change runs the new ones.
    void setActions(Action begin, Action end);
    bool isActive() const { return m_state.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();
    void followHandle();
    bool isOnChain(const QObject* object) const;
    void reassess(bool closing);
    void run(OnScreenState::Action action);

    QPointer<QWidget> m_view;
    // The view, then each ancestor up to its window.
    QList<QPointer<QWidget>> m_chain;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    OnScreenState m_state;
    Action m_begin;
    Action m_end;
};

} // namespace UI
