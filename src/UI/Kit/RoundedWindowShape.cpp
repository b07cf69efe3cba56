#include "UI/Kit/RoundedWindowShape.h"

#include "Platform/Desktop/ApplicationX11Connection.h"
#include "Platform/Desktop/Windows/X11WindowShape.h"
#include "Platform/Desktop/X11Compositing.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

// How many pixels of row `row` (counted from the nearest top or bottom edge)
// lie outside the corner's circle, on each side.
int cornerInset(int row, qreal radius)
{
    const qreal fromCentre = radius - (row + 0.5);
    const qreal halfChord = std::sqrt(std::max<qreal>(0, radius * radius - fromCentre * fromCentre));
    return std::max(0, int(std::ceil(radius - halfChord - 0.5)));
}

} // namespace

QRegion RoundedWindowShape::region(QSize size, qreal radius)
{
    if (size.isEmpty())
        return {};
    const qreal corner = std::clamp<qreal>(radius, 0, std::min(size.width(), size.height()) / 2.0);
    const int cornerRows = int(std::ceil(corner));
    // One run a row, rows of the same run joined, top to bottom.
    QList<QRect> runs;
    for (int y = 0; y < size.height(); ++y) {
        const int fromEdge = std::min(y, size.height() - 1 - y);
        const int inset = fromEdge < cornerRows ? cornerInset(fromEdge, corner) : 0;
        if (!runs.isEmpty() && runs.last().left() == inset)
            runs.last().setBottom(y);
        else
            runs.append(QRect(inset, y, size.width() - 2 * inset, 1));
    }
    QRegion shape;
    shape.setRects(runs.constData(), int(runs.size()));
    return shape;
}

bool RoundedWindowShape::desktopShowsThrough()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    return Platform::compositingManagerRuns(Platform::applicationX11Connection());
}

void RoundedWindowShape::cut(QWidget& window, qreal radius)
{
    if (!window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = Platform::applicationX11Connection();
    if (!connection)
        return;
    const qreal ratio = window.devicePixelRatioF();
    Platform::setWindowShape(connection, quint32(window.winId()), region(window.size() * ratio, radius * ratio));
}

} // namespace UI
