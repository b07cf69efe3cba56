#include "Features/NotchHub/UI/NotchHubContainerView.h"

#include "Features/NotchHub/UI/NotchHubController.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace Features::NotchHub {

using Kind = NotchHubMachine::Event::Kind;

NotchHubContainerView::NotchHubContainerView(NotchHubController& controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(&controller)
{
    setAcceptDrops(true);
    setMouseTracking(true);
}

void NotchHubContainerView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_controller)
        m_controller->send(NotchHubMachine::Event::of(Kind::pointerEntered));
}

void NotchHubContainerView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_controller)
        m_controller->send(NotchHubMachine::Event::of(Kind::pointerExited));
}

void NotchHubContainerView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !m_controller || !m_controller->acceptsDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    if (m_controller) {
        m_controller->setDropTargeted(true);
        m_controller->send(NotchHubMachine::Event::of(Kind::dragEntered));
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void NotchHubContainerView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && m_controller && m_controller->acceptsDrop(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void NotchHubContainerView::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    if (m_controller) {
        m_controller->setDropTargeted(false);
        m_controller->send(NotchHubMachine::Event::of(Kind::dragExited));
    }
}

void NotchHubContainerView::dropEvent(QDropEvent* event)
{
    if (!m_controller) {
        event->ignore();
        return;
    }
    m_controller->setDropTargeted(false);
    const int taken = event->mimeData() ? m_controller->acceptDrop(*event->mimeData()) : 0;
    m_controller->send(NotchHubMachine::Event::of(Kind::dropped));
    if (taken > 0) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace Features::NotchHub
