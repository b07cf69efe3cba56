#include "Features/WaterReminder/UI/WaterCharacterView.h"

#include "Features/WaterReminder/UI/WaterCharacterAccessible.h"
#include "Features/WaterReminder/UI/WaterCharacterArt.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace Features::WaterReminder {

WaterCharacterView::WaterCharacterView(QWidget* parent)
    : QWidget(parent)
{
    // Before anything asks for this view's interface, which is then kept.
    static const bool accessible = [] {
        QAccessible::installFactory(&WaterCharacterAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(accessibleLabel());
    setAccessibleDescription(accessibleHelp());
}

void WaterCharacterView::setPose(const WaterCharacterPose& pose)
{
    m_pose = pose;
    renderFrame();
    update();
}

void WaterCharacterView::renderFrame()
{
    // The one image kept for the view: a frame allocates none.
    WaterCharacterArt::renderInto(m_frame, m_frameDrawn, m_pose, QSizeF(size()), devicePixelRatioF());
}

void WaterCharacterView::resizeEvent(QResizeEvent* event)
{
    renderFrame();
    QWidget::resizeEvent(event);
}

void WaterCharacterView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_frame.isNull())
        return;
    // One pixel for one: drawn as an image of several pixels a point, Qt
    // would take its general scaling path.
    const qreal ratio = m_frame.devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_frame.size())), m_frame, QRectF(m_frame.rect()));
}

void WaterCharacterView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ControlModifier)) {
        if (onClick)
            onClick();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void WaterCharacterView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = menuProvider ? menuProvider() : nullptr;
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

} // namespace Features::WaterReminder
