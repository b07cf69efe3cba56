#include "UI/Panel/OnScreenWatcher.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace UI {

OnScreenWatcher::OnScreenWatcher(QWidget* view, Action begin, Action end)
    : QObject(view)
    , m_view(view)
    , m_begin(std::move(begin))
    , m_end(std::move(end))
{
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
// window it is in now, and the view with every ancestor up to that window,
// since a move anywhere along that chain can take the view elsewhere; then
// look again at once.
void OnScreenWatcher::followWindow()
{
    for (const QPointer<QWidget>& link : std::as_const(m_chain)) {
        if (link)
            link->removeEventFilter(this);
    }
    m_chain.clear();
    m_window = nullptr;
    for (QWidget* link = m_view; link; link = link->parentWidget()) {
        link->installEventFilter(this);
        m_chain.append(link);
        if (link->isWindow()) {
            m_window = link;
            break;
        }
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

bool OnScreenWatcher::isOnChain(const QObject* object) const
{
    return std::any_of(m_chain.cbegin(), m_chain.cend(), [object](const QPointer<QWidget>& link) { return link == object; });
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
    if (event->type() == QEvent::ParentChange && isOnChain(watched)) {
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
