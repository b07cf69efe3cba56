#include "Features/Windows/WindowPosition.h"

#include "Features/Windows/WindowGeometry.h"

#include <algorithm>
#include <array>

namespace Features::Windows::WindowPositions {

namespace {

struct PositionRow {
    WindowPosition position;
    const char* rawValue;
    const char* title;
};

constexpr std::array<PositionRow, 15> positionRows{{
    {WindowPosition::leftHalf, "leftHalf", "Left half"},
    {WindowPosition::rightHalf, "rightHalf", "Right half"},
    {WindowPosition::topHalf, "topHalf", "Top half"},
    {WindowPosition::bottomHalf, "bottomHalf", "Bottom half"},
    {WindowPosition::topLeft, "topLeft", "Top left"},
    {WindowPosition::topRight, "topRight", "Top right"},
    {WindowPosition::bottomLeft, "bottomLeft", "Bottom left"},
    {WindowPosition::bottomRight, "bottomRight", "Bottom right"},
    {WindowPosition::leftThird, "leftThird", "Left third"},
    {WindowPosition::centreThird, "centreThird", "Centre third"},
    {WindowPosition::rightThird, "rightThird", "Right third"},
    {WindowPosition::leftTwoThirds, "leftTwoThirds", "Left two thirds"},
    {WindowPosition::rightTwoThirds, "rightTwoThirds", "Right two thirds"},
    {WindowPosition::maximise, "maximise", "Fill the screen"},
    {WindowPosition::centre, "centre", "Centre"},
}};

const PositionRow& positionRow(WindowPosition position)
{
    return positionRows.at(static_cast<size_t>(position));
}

QRectF centred(const QRectF& visible, const QRectF& current)
{
    const double width = std::min(visible.width(), current.width());
    const double height = std::min(visible.height(), current.height());
    return {visible.x() + (visible.width() - width) * 0.5, visible.y() + (visible.height() - height) * 0.5,
            width, height};
}

} // namespace

QList<WindowPosition> all()
{
    QList<WindowPosition> positions;
    for (const PositionRow& row : positionRows)
        positions.append(row.position);
    return positions;
}

QList<WindowPosition> commonlyBound()
{
    return {WindowPosition::leftHalf, WindowPosition::rightHalf, WindowPosition::topHalf,
            WindowPosition::bottomHalf, WindowPosition::maximise, WindowPosition::centre};
}

QString rawValue(WindowPosition position)
{
    return QString::fromLatin1(positionRow(position).rawValue);
}

std::optional<WindowPosition> fromRawValue(const QString& rawValue)
{
    for (const PositionRow& row : positionRows) {
        if (rawValue == QLatin1String(row.rawValue))
            return row.position;
    }
    return std::nullopt;
}

QString title(WindowPosition position)
{
    return QString::fromLatin1(positionRow(position).title);
}

QRectF frame(WindowPosition position, const QRectF& visible, const QRectF& current)
{
    const QRectF v = visible.normalized();
    const double x = v.x();
    const double y = v.y();
    const double w = v.width();
    const double h = v.height();
    const double halfW = w * 0.5;
    const double halfH = h * 0.5;
    const double third = w / 3;
    switch (position) {
    case WindowPosition::leftHalf:
        return {x, y, halfW, h};
    case WindowPosition::rightHalf:
        return {x + halfW, y, halfW, h};
    case WindowPosition::topHalf:
        return {x, y + halfH, w, halfH};
    case WindowPosition::bottomHalf:
        return {x, y, w, halfH};
    case WindowPosition::topLeft:
        return {x, y + halfH, halfW, halfH};
    case WindowPosition::topRight:
        return {x + halfW, y + halfH, halfW, halfH};
    case WindowPosition::bottomLeft:
        return {x, y, halfW, halfH};
    case WindowPosition::bottomRight:
        return {x + halfW, y, halfW, halfH};
    case WindowPosition::leftThird:
        return {x, y, third, h};
    case WindowPosition::centreThird:
        return {x + third, y, third, h};
    case WindowPosition::rightThird:
        return {x + third * 2, y, third, h};
    case WindowPosition::leftTwoThirds:
        return {x, y, third * 2, h};
    case WindowPosition::rightTwoThirds:
        return {x + third, y, third * 2, h};
    case WindowPosition::maximise:
        return v;
    case WindowPosition::centre:
        return centred(v, current.normalized());
    }
    return v;
}

std::optional<WindowPosition> nearest(const QRectF& window, const QRectF& visible, double tolerance)
{
    for (const PositionRow& row : positionRows) {
        if (row.position == WindowPosition::centre)
            continue;
        if (WindowGeometry::isFilling(window, frame(row.position, visible, window), tolerance))
            return row.position;
    }
    return std::nullopt;
}

} // namespace Features::Windows::WindowPositions
