#include "Features/Storage/UI/DiskDonut.h"

#include <QPainter>

#include <algorithm>

namespace Features::Storage {

DiskDonut::DiskDonut(QList<Slice> slices, qint64 whole, qreal lineWidth, QWidget* parent)
    : QWidget(parent)
    , m_slices(std::move(slices))
    , m_whole(whole)
    , m_lineWidth(lineWidth)
{
}

void DiskDonut::setSlices(QList<Slice> slices, qint64 whole)
{
    if (slices == m_slices && whole == m_whole)
        return;
    m_slices = std::move(slices);
    m_whole = whole;
    update();
}

QList<DiskDonut::Arc> DiskDonut::arcs(const QList<Slice>& slices, qint64 whole)
{
    QList<Arc> arcs;
    if (whole <= 0)
        return arcs;
    double start = 0;
    for (const Slice& slice : slices) {
        if (slice.bytes <= 0)
            continue;
        const double share = std::max(double(slice.bytes) / double(whole), minimumShare);
        const double end = std::min(start + share, 1.0);
        arcs.append({slice, start, std::max(start, end - gap)});
        if (end >= 1.0)
            break;
        start = end;
    }
    return arcs;
}

void DiskDonut::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal inset = m_lineWidth / 2;
    const QRectF ring = QRectF((width() - side) / 2 + inset, (height() - side) / 2 + inset, side - m_lineWidth,
                               side - m_lineWidth);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.07f);
    painter.setPen(QPen(track, m_lineWidth));
    painter.drawEllipse(ring);
    for (const Arc& arc : arcs(m_slices, m_whole)) {
        painter.setPen(QPen(arc.slice.colour, m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // Qt counts sixteenths of a degree anticlockwise from three o'clock.
        const int startAngle = int(std::lround((90.0 - arc.start * 360.0) * 16));
        const int span = -int(std::lround((arc.end - arc.start) * 360.0 * 16));
        if (span != 0)
            painter.drawArc(ring, startAngle, span);
    }
}

} // namespace Features::Storage
