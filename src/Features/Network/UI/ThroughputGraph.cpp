#include "Features/Network/UI/ThroughputGraph.h"

#include "Features/Network/ThroughputGraphGeometry.h"
#include "Features/Network/UI/NetworkPanelStyle.h"
#include "UI/Panel/PanelColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace Features::Network {

ThroughputGraph::ThroughputGraph(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(graphHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThroughputGraph::setSamples(QList<NetworkSample> samples)
{
    m_samples = std::move(samples);
    update();
}

void ThroughputGraph::paintEvent(QPaintEvent*)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(frame, UI::PanelColours::withOpacity(colours.quaternary, 0.35));
    painter.setClipPath(frame);

    const QSizeF size = QSizeF(this->size());
    const double ceiling = ThroughputGraphGeometry::ceiling(m_samples);
    const QList<QPointF> area = ThroughputGraphGeometry::downloadArea(m_samples, size, ceiling);
    if (!area.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::PanelColours::withOpacity(colours.accent, 0.35));
        painter.drawPolygon(QPolygonF(area));
    }
    const QList<QPointF> line = ThroughputGraphGeometry::uploadLine(m_samples, size, ceiling);
    if (!line.isEmpty()) {
        QPen pen(NetworkPanelStyle::green(), 1.5);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF(line));
    }
}

} // namespace Features::Network
