#include "Features/RadialMenu/UI/RadialPanel.h"

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QMouseEvent>

namespace Features::RadialMenu {

RadialPanel::RadialPanel(Platform::OwnWindows& windows, bool seeThroughShows, double discRadius,
                         std::function<void(QPoint)> clicked)
    : UI::NonActivatingPanel(windows, seeThroughShows)
    , m_windows(windows)
    , m_discRadius(discRadius)
    , m_clicked(std::move(clicked))
{
}

void RadialPanel::paintEvent(QPaintEvent*)
{
    // The ring draws its own disc.
}

void RadialPanel::resizeEvent(QResizeEvent* event)
{
    UI::NonActivatingPanel::resizeEvent(event);
    cutToDisc();
}

void RadialPanel::showEvent(QShowEvent* event)
{
    UI::NonActivatingPanel::showEvent(event);
    cutToDisc();
}

void RadialPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the click acts on release
}

void RadialPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_clicked)
        m_clicked(event->globalPosition().toPoint());
}

void RadialPanel::cutToDisc()
{
    if (isSeeThrough() || !testAttribute(Qt::WA_WState_Created))
        return;
    const qreal ratio = devicePixelRatioF();
    const QPointF centre = QRectF(rect()).center() * ratio;
    const double radius = m_discRadius * ratio;
    const QRect box(QPointF(centre.x() - radius, centre.y() - radius).toPoint(),
                    QSizeF(2 * radius, 2 * radius).toSize());
    m_windows.setShape(quint64(winId()), QRegion(box, QRegion::Ellipse));
}

} // namespace Features::RadialMenu
