#include "UI/Panel/DraggableRow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace UI {

DraggableRow::DraggableRow(Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setCursor(Qt::PointingHandCursor);
}

QMimeData* DraggableRow::makeDragData() const
{
    QMimeData* data = m_actions.dragData ? m_actions.dragData() : nullptr;
    return data ? data : new QMimeData;
}

void DraggableRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    m_pressedAt = event->position().toPoint();
}

void DraggableRow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || (event->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return QWidget::mouseMoveEvent(event);
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeDragData());
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction);
}

void DraggableRow::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (!wasPressed || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return QWidget::mouseReleaseEvent(event);
    if (m_actions.clicked)
        m_actions.clicked();
}

void DraggableRow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_actions.menu)
        m_actions.menu(event->globalPos());
}

} // namespace UI
