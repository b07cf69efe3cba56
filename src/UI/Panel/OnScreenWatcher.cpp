#include "UI/Panel/OnScreenWatcher.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace UI {

OnScreenWatcher::OnScreenWatcher(QWidget* view, Action begin, Action end)
    : QObject(view)
    , m_view(view)
    , m_begin(std::move(begin))
    , m_end(std::move(end))
{
    view->installEventFilter(this);
    followWindow();
}

OnScreenWatcher::~OnScreenWatcher()
{
    run(m_state.dismantle());
}

void OnScreenWatcher::setActions(Action begin, Action end)
{
    m_begin = std::move(begin);
    m_end = std::move(end);
}

// The view went into a window, to another one, or out of one: watch the
// window it is in now and look again at once.
void OnScreenWatcher::followWindow()
{
    QWidget* window = m_view ? m_view->window() : nullptr;
    if (window != m_window) {
        if (m_window && m_window != m_view)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window && m_window != m_view)
            m_window->installEventFilter(this);
    }
    followHandle();
    reassess(false);
}

// The native window exists only once the widget has been shown; its expose
// events tell whether it can be seen.
void OnScreenWatcher::followHandle()
{
    QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    if (handle == m_handle)
        return;
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    if (m_handle)
        m_handle->installEventFilter(this);
}

void OnScreenWatcher::reassess(bool closing)
{
    const bool hasWindow = m_view && m_window && m_window->isWindow();
    run(m_state.reassess(hasWindow, closing, hasWindow && m_window->isVisible(), m_handle && m_handle->isExposed()));
}

void OnScreenWatcher::run(OnScreenState::Action action)
{
    if (action == OnScreenState::Action::begin && m_begin)
        m_begin();
    else if (action == OnScreenState::Action::end && m_end)
        m_end();
}

bool OnScreenWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::ParentChange) {
        followWindow();
    } else if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WinIdChange:
            followHandle();
            reassess(false);
            break;
        case QEvent::Hide:
            reassess(false);
            break;
        case QEvent::Close:
            reassess(true);
            break;
        default:
            break;
        }
    } else if (watched == m_handle && event->type() == QEvent::Expose) {
        reassess(false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace UI
