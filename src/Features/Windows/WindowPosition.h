#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

namespace Features::Windows {

// The fifteen places a window can be put on a display. Raw values, titles
// and this order are shared with stored layouts, shortcut settings and the
// palette, so none may change. Frames are y-up: the origin is the bottom
// left of the primary display and a rectangle's y is its lower edge.
enum class WindowPosition {
    leftHalf,
    rightHalf,
    topHalf,
    bottomHalf,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
    leftThird,
    centreThird,
    rightThird,
    leftTwoThirds,
    rightTwoThirds,
    maximise,
    centre,
};

namespace WindowPositions {

QList<WindowPosition> all();
// The positions that get suggested shortcuts.
QList<WindowPosition> commonlyBound();

QString rawValue(WindowPosition position);
std::optional<WindowPosition> fromRawValue(const QString& rawValue);
QString title(WindowPosition position);

// Where the position puts a window whose frame is `current` on a display
// whose visible frame is `visible`; only `centre` reads `current`.
QRectF frame(WindowPosition position, const QRectF& visible, const QRectF& current);
// The first position (never `centre`) whose frame matches `window` within
// `tolerance` in every component.
std::optional<WindowPosition> nearest(const QRectF& window, const QRectF& visible, double tolerance);

} // namespace WindowPositions

} // namespace Features::Windows
