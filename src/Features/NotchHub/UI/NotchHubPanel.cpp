#include "Features/NotchHub/UI/NotchHubPanel.h"

#include "Features/NotchHub/UI/NotchHubView.h"
#include "Platform/Desktop/Windows/OwnWindows.h"
#include "UI/Kit/TaskBarless.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::NotchHub {

NotchHubPanel::NotchHubPanel(Platform::OwnWindows& windows, bool seeThroughShows)
    : UI::NonActivatingPanel(windows, seeThroughShows)
    , m_windows(windows)
{
    setWindowTitle(QStringLiteral("Notch Hub"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    UI::TaskBarless::keep(*this, windows, UI::TaskBarless::Kind::dock);
    resize(200, 32);
}

void NotchHubPanel::setPillRadius(qreal radius)
{
    if (radius == m_pillRadius)
        return;
    m_pillRadius = radius;
    cutToPill();
}

void NotchHubPanel::paintEvent(QPaintEvent*)
{
    // The view draws the pill; around it the window stays clear. Cut to the
    // pill where nothing shows through, the window is the pill's black, so
    // the pixels at its rounded edge show no other colour.
    if (!isSeeThrough())
        QPainter(this).fillRect(rect(), Qt::black);
}

void NotchHubPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cutToPill();
}

void NotchHubPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cutToPill();
}

void NotchHubPanel::cutToPill()
{
    if (isSeeThrough() || !testAttribute(Qt::WA_WState_Created))
        return;
    const qreal ratio = devicePixelRatioF();
    const QPainterPath pill = NotchHubView::pillPath(QRectF(QPointF(), QSizeF(size()) * ratio), m_pillRadius * ratio);
    m_windows.setShape(quint64(winId()), QRegion(pill.toFillPolygon().toPolygon()));
}

} // namespace Features::NotchHub
