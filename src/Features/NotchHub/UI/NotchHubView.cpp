#include "Features/NotchHub/UI/NotchHubView.h"

#include "Features/NotchHub/NotchHubModel.h"
#include "Features/NotchHub/UI/NotchHubAccessible.h"
#include "Features/NotchHub/UI/NotchHubBadgeView.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Features::NotchHub {

NotchHubView::NotchHubView(NotchHubModel& model, std::function<QWidget*()> expandedContent, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_expandedContent(std::move(expandedContent))
{
    // Before anything asks for this widget's interface, which is then kept.
    static const bool accessible = [] {
        QAccessible::installFactory(&NotchHubAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAccessibleName(QStringLiteral("Notch Hub"));
    QPalette dark = palette();
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 150));
    setPalette(dark);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_band = new QWidget(this);
    m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_column->addWidget(m_band);
    m_column->addStretch();
    connect(&model, &NotchHubModel::changed, this, &NotchHubView::follow);
    follow();
}

qreal NotchHubView::cornerRadius(NotchHubPhase phase, double bandHeight)
{
    switch (phase) {
    case NotchHubPhase::expanded:
        return 22;
    case NotchHubPhase::hud:
        return 14;
    case NotchHubPhase::idle:
    case NotchHubPhase::hover:
        break;
    }
    return std::min(bandHeight / 3.0, 10.0);
}

QPainterPath NotchHubView::pillPath(const QRectF& rect, qreal radius)
{
    const qreal r = std::min({radius, rect.width() / 2, rect.height()});
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.topRight());
    path.lineTo(rect.right(), rect.bottom() - r);
    path.quadTo(rect.bottomRight(), QPointF(rect.right() - r, rect.bottom()));
    path.lineTo(rect.left() + r, rect.bottom());
    path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - r));
    path.closeSubpath();
    return path;
}

void NotchHubView::follow()
{
    m_band->setFixedHeight(int(std::ceil(m_model.bandHeight())));
    const NotchHubPhase phase = m_model.phase();
    const bool badge = m_model.badge().has_value();
    if (phase != m_shownPhase || (phase == NotchHubPhase::hud && badge != m_shownBadge)) {
        delete m_content;
        m_content = nullptr;
        if (phase == NotchHubPhase::expanded && m_expandedContent)
            m_content = m_expandedContent();
        else if (phase == NotchHubPhase::hud && badge)
            m_content = new NotchHubBadgeView(*m_model.badge());
        if (m_content) {
            m_content->setParent(this);
            m_column->insertWidget(1, m_content);
            m_content->show();
        }
        m_shownPhase = phase;
        m_shownBadge = badge;
    } else if (phase == NotchHubPhase::hud && badge) {
        if (auto* shown = qobject_cast<NotchHubBadgeView*>(m_content))
            shown->setBadge(*m_model.badge());
    }
    update();
}

void NotchHubView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = cornerRadius(m_model.phase(), m_model.bandHeight());
    painter.fillPath(pillPath(QRectF(rect()), radius), Qt::black);
    // A light hairline along the sides and the bottom, so that the black
    // pill shows on a dark desktop too; its top is the screen's edge.
    const QRectF inner = QRectF(rect()).adjusted(0.5, -1, -0.5, -0.5);
    painter.strokePath(pillPath(inner, std::max<qreal>(0, radius - 0.5)), QPen(QColor(255, 255, 255, pillEdgeAlpha), 1));
    if (m_model.dropTargeted()) {
        // Drawn inside the edge.
        const QPainterPath outline = pillPath(QRectF(rect()).adjusted(1, 0, -1, -1), std::max<qreal>(0, radius - 1));
        painter.strokePath(outline, QPen(palette().color(QPalette::Highlight), 2));
    }
}

void NotchHubView::click()
{
    if (m_model.onClick)
        m_model.onClick();
}

void NotchHubView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        click();
    QWidget::mousePressEvent(event);
}

} // namespace Features::NotchHub
