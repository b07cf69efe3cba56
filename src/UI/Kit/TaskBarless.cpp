#include "UI/Kit/TaskBarless.h"

#include <QEvent>
#include <QWidget>

namespace UI {

TaskBarless::TaskBarless(QWidget& window, Platform::OwnWindows& windows, Kind kind)
    : QObject(&window)
    , m_windows(windows)
    , m_kind(kind)
{
}

void TaskBarless::keep(QWidget& window, Platform::OwnWindows& windows, Kind kind)
{
    // A kind of panel may say more exactly what its window is than the
    // panel it is made from.
    if (auto* kept = window.findChild<TaskBarless*>(QString(), Qt::FindDirectChildrenOnly)) {
        kept->m_kind = kind;
        return;
    }
    window.installEventFilter(new TaskBarless(window, windows, kind));
}

bool TaskBarless::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before Qt maps the window.
    if (watched == parent() && event->type() == QEvent::Show) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->testAttribute(Qt::WA_WState_Created))
            m_windows.keepOutOfWindowLists(window->winId(), m_kind);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace UI
