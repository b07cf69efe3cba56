#include "UI/Panel/KeptDrawing.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace UI {

void KeptDrawing::follow(const QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        forget();
}

void KeptDrawing::paint(QWidget& widget, const std::function<void(QPainter&)>& draw, const QColor& backdrop)
{
    const qreal ratio = widget.devicePixelRatioF();
    if (m_drawn.isNull() || m_drawn.deviceIndependentSize() != QSizeF(widget.size()) || m_drawn.devicePixelRatio() != ratio
        || backdrop != m_backdrop) {
        m_backdrop = backdrop;
        m_drawn = QPixmap(widget.size() * ratio);
        m_drawn.setDevicePixelRatio(ratio);
        m_drawn.fill(backdrop);
        QPainter painter(&m_drawn);
        draw(painter);
    }
    QPainter(&widget).drawPixmap(0, 0, m_drawn);
}

} // namespace UI
